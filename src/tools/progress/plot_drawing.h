// Draws a report's plots with cairo: a grid of two columns, one cell a plot.
#pragma once

#include <cairo.h>

#include <vector>

#include "engine/progress/plots.h"

inline constexpr int plot_columns = 2;
inline constexpr int plot_width = 400;
inline constexpr int plot_height = 220;

int plots_width();
int plots_height(std::size_t plots);

void draw_plots(cairo_t* cr, const std::vector<Plot>& plots);
