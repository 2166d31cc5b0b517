#include "engine/progress/plots.h"

#include <algorithm>

std::optional<TrendLine> trend_of(const std::vector<PlotPoint>& points) {
  if (points.size() < 2) return std::nullopt;
  double n = static_cast<double>(points.size());
  double sx = 0, sy = 0;
  for (const PlotPoint& p : points) {
    sx += p.x;
    sy += p.y;
  }
  double mx = sx / n, my = sy / n, sxx = 0, sxy = 0;
  for (const PlotPoint& p : points) {
    sxx += (p.x - mx) * (p.x - mx);
    sxy += (p.x - mx) * (p.y - my);
  }
  if (sxx == 0) return std::nullopt;
  double slope = sxy / sxx;
  return TrendLine{slope, my - slope * mx};
}

std::vector<Plot> plots_of(const ProgressReport& r) {
  std::vector<Plot> plots;
  for (const PlottedFigure& figure : plotted_figures()) {
    Plot plot;
    plot.title = figure.title;
    plot.x_max = std::max(1, r.period_days - 1);
    for (const DayFigures& day : r.days) {
      if (auto y = figure.value(day)) plot.points.push_back({static_cast<double>(day_in_period(r, day.date)), *y});
    }
    plot.trend = trend_of(plot.points);
    double top = 0;
    for (const PlotPoint& p : plot.points) top = std::max(top, p.y);
    if (plot.trend) top = std::max({top, plot.trend->at(0), plot.trend->at(plot.x_max)});
    plot.y_max = top > 0 ? top * 1.1 : 1;
    plots.push_back(std::move(plot));
  }
  return plots;
}
