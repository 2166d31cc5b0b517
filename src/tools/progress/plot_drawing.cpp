/*
 * Lays plots out in a grid of fixed cells and draws each with cairo. draw_plots paints the
 * background and gives each plot its cell; draw_one then draws titles, scales, frame, trend and
 * points in that order, so that later parts lie on top. Colour, font and font size are state of
 * the shared cairo context, so each step sets what it needs before it draws.
 */
#include "tools/progress/plot_drawing.h"

#include <algorithm>
#include <string>

namespace {

constexpr double margin_left = 58, margin_right = 16, margin_top = 44, margin_bottom = 26;

// The framed part of a cell, 326 by 150 with the present sizes, and the mapping of a plot's values
// into it. Each range must have a maximum different from its minimum, as the mapping divides by
// the difference.
struct Area {
  double left, top, width, height;
  double x(const Plot& p, double value) const { return left + width * (value - p.x_min) / (p.x_max - p.x_min); }
  // Cairo's y grows downwards, so the value is measured from y_max: the largest value lies on the
  // top edge, the smallest on the bottom one.
  double y(const Plot& p, double value) const { return top + height * (p.y_max - value) / (p.y_max - p.y_min); }
};

// The width up to where a following text would start. It depends on the font face selected at the
// time and leaves `size` set in the context.
double text_width(cairo_t* cr, const std::string& text, double size) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

void scale_marks_of(cairo_t* cr, const Plot& plot, const Area& a) {
  for (const AxisMark& m : plot.y_marks) {
    double y = a.y(plot, m.at);
    // The scale's lines are a light grey: the frame's grey is its own.
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, a.left, y);
    cairo_line_to(cr, a.left + a.width, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Right-aligned to end 6 left of the frame; the baseline lies 3.5 below the line so that the
    // small digits look centred on it.
    text_at(cr, a.left - 6 - text_width(cr, m.label, 10), y + 3.5, m.label, 10);
  }
  for (const AxisMark& m : plot.x_marks) {
    double width = text_width(cr, m.label, 10);
    // Centred under its mark, but kept 4 inside the cell's left and right edges, so that the first
    // and last labels do not run into the next cell.
    double x = std::clamp(a.x(plot, m.at) - width / 2, a.left - margin_left + 4, a.left + a.width + 12 - width);
    text_at(cr, x, a.top + a.height + 15, m.label, 10);
  }
}

// Two points are enough for a straight line. The clip cuts off what leaves the frame, and the save
// and restore keep it from cutting later drawing. The plot must have a trend.
void trend_of(cairo_t* cr, const Plot& plot, const Area& a) {
  cairo_save(cr);
  cairo_rectangle(cr, a.left, a.top, a.width, a.height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.85, 0.2, 0.1);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, a.x(plot, plot.x_min), a.y(plot, plot.trend->at(plot.x_min)));
  cairo_line_to(cr, a.x(plot, plot.x_max), a.y(plot, plot.trend->at(plot.x_max)));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_one(cairo_t* cr, const Plot& plot, double left, double top) {
  Area a{left + margin_left, top + margin_top, plot_width - margin_left - margin_right,
         plot_height - margin_top - margin_bottom};
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  text_at(cr, left + 8, top + 18, std::string(plot.title), 13);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  text_at(cr, left + 8, top + 34, std::string(plot.unit), 10);
  scale_marks_of(cr, plot, a);

  // The frame is the only thing drawn in this grey: one frame, one plot.
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, a.left, a.top, a.width, a.height);
  cairo_stroke(cr);

  if (plot.empty()) {
    const std::string none = "no data";
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    text_at(cr, a.left + (a.width - text_width(cr, none, 14)) / 2, a.top + a.height / 2 + 5, none, 14);
    return;
  }
  if (plot.trend) trend_of(cr, plot, a);
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
  for (const PlotPoint& p : plot.points) {
    // Without a new sub-path, cairo would join each dot to the one before with a line. All dots
    // are then filled at once.
    cairo_new_sub_path(cr);
    cairo_arc(cr, a.x(plot, p.x), a.y(plot, p.y), 3, 0, 6.283185307);
  }
  cairo_fill(cr);
}

}  // namespace

void text_at(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

int plots_width() { return plot_columns * plot_width; }

// Rounds up to whole rows: 5 plots give (5 + 1) / 2 = 3 rows, 660 high.
int plots_height(std::size_t plots) {
  return static_cast<int>((plots + plot_columns - 1) / plot_columns) * plot_height;
}

void draw_plots(cairo_t* cr, const std::vector<Plot>& plots) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, plots_width(), plots_height(plots.size()));
  cairo_fill(cr);
  for (std::size_t i = 0; i < plots.size(); ++i) {
    // Cells fill row by row: plot 3 stands in column 1 of row 1, at 400, 220.
    double left = static_cast<double>(i % plot_columns) * plot_width;
    double top = static_cast<double>(i / plot_columns) * plot_height;
    draw_one(cr, plots[i], left, top);
  }
}
