#include "tools/progress/plot_drawing.h"

#include <string>

#include "engine/progress/export.h"

namespace {

constexpr double margin_left = 50, margin_right = 15, margin_top = 28, margin_bottom = 22;

struct Area {
  double left, top, width, height;
  double x(const Plot& p, double value) const { return left + width * value / p.x_max; }
  double y(const Plot& p, double value) const { return top + height * (1 - value / p.y_max); }
};

void text_at(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void draw_one(cairo_t* cr, const Plot& plot, double left, double top) {
  Area a{left + margin_left, top + margin_top, plot_width - margin_left - margin_right,
         plot_height - margin_top - margin_bottom};
  cairo_set_source_rgb(cr, 0, 0, 0);
  text_at(cr, left + 8, top + 18, std::string(plot.title), 13);
  text_at(cr, left + 4, a.top + 10, plain_number(plot.y_max), 10);
  text_at(cr, left + 4, a.top + a.height, "0", 10);
  text_at(cr, a.left, a.top + a.height + 14, std::to_string(static_cast<int>(plot.x_max)) + " days ago", 10);
  text_at(cr, a.left + a.width - 30, a.top + a.height + 14, "today", 10);

  // The frame is the only thing drawn in this grey: one frame, one plot.
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, a.left, a.top, a.width, a.height);
  cairo_stroke(cr);

  if (plot.trend) {
    cairo_set_source_rgb(cr, 0.85, 0.2, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, a.x(plot, 0), a.y(plot, plot.trend->at(0)));
    cairo_line_to(cr, a.x(plot, plot.x_max), a.y(plot, plot.trend->at(plot.x_max)));
    cairo_save(cr);
    cairo_rectangle(cr, a.left, a.top, a.width, a.height);
    cairo_clip(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
  }
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
  for (const PlotPoint& p : plot.points) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, a.x(plot, p.x), a.y(plot, p.y), 3, 0, 6.283185307);
  }
  cairo_fill(cr);
}

}  // namespace

int plots_width() { return plot_columns * plot_width; }

int plots_height(std::size_t plots) {
  return static_cast<int>((plots + plot_columns - 1) / plot_columns) * plot_height;
}

void draw_plots(cairo_t* cr, const std::vector<Plot>& plots) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (std::size_t i = 0; i < plots.size(); ++i) {
    double left = static_cast<double>(i % plot_columns) * plot_width;
    double top = static_cast<double>(i / plot_columns) * plot_height;
    draw_one(cr, plots[i], left, top);
  }
}
