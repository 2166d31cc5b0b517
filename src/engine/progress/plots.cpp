/*
 * Turns a progress report into plots held as plain data. For each plotted figure, plots_of gathers
 * the days' points, fits a trend line through them, picks a scale of round steps from the highest
 * point and sets a frame a little wider than the data. Every x is a day's offset from the first
 * day of the period, so points, trend and date marks share one axis. The heading texts are made
 * from the same report, and nothing is kept between calls.
 */
#include "engine/progress/plots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/progress/export.h"

namespace {

// How far the frame reaches beyond the data, as a share of the data's range:
// enough for a point's dot to stay clear of the frame.
constexpr double frame_room = 0.05;

const std::array<const char*, 12> month_names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Both ends belong to the period, so 7 days ending on the 21st begin on the 15th. Counting in
// sys_days carries the step across months and years.
std::chrono::year_month_day first_day(const ProgressReport& r) {
  return std::chrono::sys_days(r.last_day) - std::chrono::days(r.period_days - 1);
}

std::string mark_label(double value, bool percent) {
  std::string number = short_number(value, 3);
  return percent ? number + " %" : number;
}

// Cuts at the last blank, so "21 Dec 2026" becomes "21 Dec"; this relies on spoken_date putting
// the year last.
std::string day_and_month(std::chrono::year_month_day day) {
  std::string date = spoken_date(day);
  return date.substr(0, date.rfind(' '));
}

// A week has each of its days under the frame (the year is in the
// heading); a longer period its first, middle and last day, with the year.
std::vector<AxisMark> date_marks(const ProgressReport& r) {
  int last = std::max(0, r.period_days - 1);
  if (r.period_days <= 7) {
    std::vector<AxisMark> marks;
    for (int i = 0; i <= last; ++i)
      marks.push_back(
          {static_cast<double>(i), day_and_month(std::chrono::sys_days(first_day(r)) + std::chrono::days(i))});
    return marks;
  }
  std::vector<AxisMark> marks = {{0, spoken_date(first_day(r))}};
  // A middle mark comes only from 15 days on; 30 days give last = 29 and, by integer division, a
  // middle of 14.
  if (last >= 14) {
    int middle = last / 2;
    marks.push_back(
        {static_cast<double>(middle), spoken_date(std::chrono::sys_days(first_day(r)) + std::chrono::days(middle))});
  }
  if (last > 0) marks.push_back({static_cast<double>(last), spoken_date(r.last_day)});
  return marks;
}

}  // namespace

std::optional<TrendLine> trend_of(const std::vector<PlotPoint>& points) {
  if (points.size() < 2) return std::nullopt;
  double n = static_cast<double>(points.size());
  double sx = 0, sy = 0;
  for (const PlotPoint& p : points) {
    sx += p.x;
    sy += p.y;
  }
  // Deviations are taken from the means, so the line passes through (mx, my). Points (0, 1), (1,
  // 3), (2, 5) give sxx = 2 and sxy = 4, hence slope 2 and intercept 1.
  double mx = sx / n, my = sy / n, sxx = 0, sxy = 0;
  for (const PlotPoint& p : points) {
    sxx += (p.x - mx) * (p.x - mx);
    sxy += (p.x - mx) * (p.y - my);
  }
  // Points that all share one x have no slope, and the division below would be by zero.
  if (sxx == 0) return std::nullopt;
  double slope = sxy / sxx;
  return TrendLine{slope, my - slope * mx};
}

std::vector<AxisMark> scale_marks(double highest, bool percent) {
  double step = 25;
  if (!percent) {
    // The lower bound keeps log10 away from zero. A highest of 37 gives 7.4, so magnitude 1; the
    // steps 1, 2, 2.5 and 5 cover at most 25 in five steps, so 10 is taken and the top becomes 40.
    double magnitude = std::pow(10, std::floor(std::log10(std::max(highest, 1e-9) / 5)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
      step = m * magnitude;
      if (step * 5 >= highest) break;
    }
  }
  // The small subtraction keeps a quotient that rounding left just above a whole number from
  // adding an extra step.
  double top = percent ? 100 : std::max(2 * step, std::ceil(highest / step - 1e-9) * step);
  // With nothing above 0 the scale is fixed at 0, 0.5 and 1, so the frame still has a height.
  if (highest <= 0 && !percent) {
    step = 0.5;
    top = 1;
  }
  std::vector<AxisMark> marks;
  // Each mark is a multiple of the step, so rounding errors do not add up; the slack of a
  // thousandth of a step keeps the top mark, which plots_of reads as the top of the scale.
  for (int i = 0; i * step <= top + step / 1000; ++i) marks.push_back({i * step, mark_label(i * step, percent)});
  return marks;
}

std::vector<Plot> plots_of(const ProgressReport& r) {
  std::vector<Plot> plots;
  double last = std::max(0, r.period_days - 1);
  // A period of one day has last = 0, and the half day on each side gives its frame a width; 30
  // days get 29 * 0.05 = 1.45.
  double x_room = std::max(0.5, last * frame_room);
  for (const PlottedFigure& figure : plotted_figures()) {
    Plot plot;
    plot.title = figure.title;
    plot.unit = figure.unit;
    double scale = figure.percent ? 100 : 1;
    for (const DayFigures& day : r.days) {
      // A day without this figure gives no point rather than a zero, so it does not pull the trend
      // down.
      if (auto y = figure.value(day))
        plot.points.push_back({static_cast<double>(day_in_period(r, day.date)), *y * scale});
    }
    plot.trend = trend_of(plot.points);
    double highest = 0;
    for (const PlotPoint& p : plot.points) highest = std::max(highest, p.y);
    plot.y_marks = scale_marks(highest, figure.percent);
    // Must be read before the marks are cleared below, since back() needs at least one mark.
    double top = plot.y_marks.back().at;
    // Without a point a scale says nothing; "no data" says it all.
    if (plot.empty()) plot.y_marks.clear();
    plot.y_min = -top * frame_room;
    plot.y_max = top * (1 + frame_room);
    plot.x_min = -x_room;
    plot.x_max = last + x_room;
    plot.x_marks = date_marks(r);
    plots.push_back(std::move(plot));
  }
  return plots;
}

std::string page_title(const ProgressReport& r) { return "Progress of " + r.user; }

std::string period_text(const ProgressReport& r) {
  // Counts the days that have figures, not the length of the period.
  std::string days = std::to_string(r.days.size());
  std::string text = r.period_days == 1 ? "Today, " + spoken_date(r.last_day)
                                        : "The last " + std::to_string(r.period_days) + " days, " +
                                              spoken_date(first_day(r)) + " to " + spoken_date(r.last_day);
  if (r.days.empty()) return text + ": no journal in this period";
  return text + ": a journal on " + days + (r.days.size() == 1 ? " day" : " days");
}

// January is 1 and maps to (1 + 11) % 12 = 0; the remainder keeps the index inside the table for
// whatever number the month holds.
std::string spoken_date(std::chrono::year_month_day day) {
  return std::to_string(static_cast<unsigned>(day.day())) + " " +
         month_names[(static_cast<unsigned>(day.month()) + 11) % 12] + " " +
         std::to_string(static_cast<int>(day.year()));
}
