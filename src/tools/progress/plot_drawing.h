// Draws a report's plots with cairo: a grid of two columns, one cell a plot
// with its title, its scale in words and its dates, "no data" where it has
// no point.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/progress/plots.h"

inline constexpr int plot_columns = 2;
inline constexpr int plot_width = 400;
inline constexpr int plot_height = 220;

int plots_width();
int plots_height(std::size_t plots);

// Paints the plots' area white, then the plots, from its top left corner.
void draw_plots(cairo_t* cr, const std::vector<Plot>& plots);

// `text` with its baseline starting at x, y, in the current font and colour.
void text_at(cairo_t* cr, double x, double y, const std::string& text, double size);
