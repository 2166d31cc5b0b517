// The plots of a report as data: a point per day that has the figure, the
// least-squares trend line through them, and the scale each is drawn on, in
// words a carer reads. Drawing them is the toolkit's business.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/progress/report.h"

struct PlotPoint {
  // The day's place in the period, 0 for its first day.
  double x;
  // In the plot's unit: percent for a share.
  double y;
};

struct TrendLine {
  double slope;
  double intercept;
  double at(double x) const { return intercept + slope * x; }
};

// A labelled place on an axis.
struct AxisMark {
  double at;
  std::string label;
};

struct Plot {
  std::string_view title;
  // The scale in words ("percent of the words written").
  std::string_view unit;
  std::vector<PlotPoint> points;
  // Nothing with fewer than two days.
  std::optional<TrendLine> trend;
  // The frame shows x_min..x_max and y_min..y_max: every point lies inside
  // it, clear of its edges, even a single one or one at 0 or at the top.
  double x_min = 0;
  double x_max = 1;
  double y_min = 0;
  double y_max = 1;
  // The scale's values, from 0 to its top (none where there is no point),
  // and the dates under the frame.
  std::vector<AxisMark> y_marks;
  std::vector<AxisMark> x_marks;
  // "no data" is drawn instead of points.
  bool empty() const { return points.empty(); }
};

std::optional<TrendLine> trend_of(const std::vector<PlotPoint>& points);
// One plot for each of plotted_figures(), in its order.
std::vector<Plot> plots_of(const ProgressReport& r);

// The marks of a scale from 0 that holds `highest`: 2 to 5 steps of 1, 2,
// 2.5 or 5 times a power of ten; a share from 0 to 100 %.
std::vector<AxisMark> scale_marks(double highest, bool percent);

// The page's heading: "Progress of ann".
std::string page_title(const ProgressReport& r);
// "The last 30 days, 22 Nov 2026 to 21 Dec 2026: a journal on 4 days".
std::string period_text(const ProgressReport& r);
// "21 Dec 2026".
std::string spoken_date(std::chrono::year_month_day day);
