// The report as a page of its own, for the PNG and SVG files: a heading with
// the person and the dates, how to read the plots, the plots, the figures of
// the newest day and the advice on the dwell. The window shows the same
// around its plots in widgets of its own.
#pragma once

#include <cairo.h>

#include "engine/progress/report.h"

int page_width();
int page_height();

void draw_page(cairo_t* cr, const ProgressReport& r);
