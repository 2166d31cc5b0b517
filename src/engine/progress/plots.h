// The plots of a report as data: a point per day that has the figure, and
// the least-squares trend line through them. Drawing them is the toolkit's
// business.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/progress/report.h"

struct PlotPoint {
  // The day's place in the period, 0 for its first day.
  double x;
  double y;
};

struct TrendLine {
  double slope;
  double intercept;
  double at(double x) const { return intercept + slope * x; }
};

struct Plot {
  std::string_view title;
  std::vector<PlotPoint> points;
  // Nothing with fewer than two days.
  std::optional<TrendLine> trend;
  // The axes run from 0 to these.
  double x_max = 0;
  double y_max = 1;
};

std::optional<TrendLine> trend_of(const std::vector<PlotPoint>& points);
// One plot for each of plotted_figures(), in its order.
std::vector<Plot> plots_of(const ProgressReport& r);
