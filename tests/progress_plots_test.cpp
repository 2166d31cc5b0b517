// The report's plots as data: scales a carer reads, "no data" where a plot
// has no point, and every point inside its frame, clear of the edges.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/progress/plots.h"
#include "engine/progress/report.h"
#include "engine/progress/tally.h"

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Fixed, so the expected dates hold on whatever day the tests run. A 7-day period ending here
// starts on 26 Feb and crosses the end of a 28-day February.
const year_month_day today{year(2026), month(3), day(4)};

// A day with one composed sentence of one predicted word; all its ERASE,
// UNDO and late-press figures are 0, its share of predicted words 100 %.
DayTally tally_on(year_month_day date) {
  // The first selection at 08:00:10.001 and `done` at 08:00:40.001 are 30 s apart, so the one word
  // gives 2 words per minute. With a sentence, presses and selections in the day, no figure lacks
  // a value, which the frame test relies on when it counts points.
  auto t = tally_journal(
      "#kivo-journal\t1\n"
      "08:00:00.000\tstart\tdesktop\t1500\tword\tABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0\n"
      "08:00:10.000\tpress\t1\t0\t900\n08:00:10.001\tselect\tgroup\n"
      "08:00:20.000\tpress\t3\t2\t700\n08:00:20.001\tselect\tword\n08:00:20.002\tlength\t1\t4\n"
      "08:00:40.000\tpress\t4\t0\t800\n08:00:40.001\tselect\tdone\n"
      "08:00:40.001\tsentence\t1\t1\t4\t1\tcomposed\n08:01:00.000\tclose\n",
      date);
  EXPECT_TRUE(t.has_value());
  return *t;
}

// Goes through `sys_days` because day arithmetic needs a serial date: 364 days back from 4 Mar
// 2026 gives 5 Mar 2025, across months and the year's end.
year_month_day days_before_today(int days) { return sys_days(today) - std::chrono::days(days); }

std::vector<std::string> labels(const std::vector<AxisMark>& marks) {
  std::vector<std::string> out;
  for (const AxisMark& m : marks) out.push_back(m.label);
  return out;
}

struct ScaleRow {
  double highest;
  bool percent;
  std::vector<std::string> marks;
};

TEST(ProgressPlots, ScalesFromZeroInRoundSteps) {
  // The top mark is the first round step at or above the highest value: 12.3 in steps of 2.5 ends
  // at 12.5, while 5 is round already and stays the top. A highest value of 0 still gets a scale
  // up to 1, so the frame has a height. A percent scale runs to 100 % whatever the value, so
  // shares of different periods compare at a glance.
  const ScaleRow rows[] = {
      {0, false, {"0", "0.5", "1"}},
      {1, false, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {0.846, false, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {3.9, false, {"0", "1", "2", "3", "4"}},
      {5, false, {"0", "1", "2", "3", "4", "5"}},
      {12.3, false, {"0", "2.5", "5", "7.5", "10", "12.5"}},
      {100, false, {"0", "20", "40", "60", "80", "100"}},
      {1234, false, {"0", "250", "500", "750", "1000", "1250"}},
      {0, true, {"0 %", "25 %", "50 %", "75 %", "100 %"}},
      {30, true, {"0 %", "25 %", "50 %", "75 %", "100 %"}},
  };
  for (const ScaleRow& r : rows) {
    SCOPED_TRACE(std::to_string(r.highest) + (r.percent ? " %" : ""));
    std::vector<AxisMark> marks = scale_marks(r.highest, r.percent);
    EXPECT_EQ(labels(marks), r.marks);
    EXPECT_GE(marks.back().at, r.highest) << "the scale holds the highest value";
  }
}

TEST(ProgressPlots, SharesArePlottedInPercent) {
  ProgressReport r = report_of("ann", {tally_on(today)}, 7, today);
  std::vector<Plot> plots = plots_of(r);
  // The index depends on the order in which `plots_of` returns the plots; the title check below
  // fails first if that order changes.
  const Plot& predicted = plots[4];
  EXPECT_EQ(predicted.title, "Words from the predictions");
  ASSERT_EQ(predicted.points.size(), 1u);
  // The figure itself is a fraction, here 1 for one predicted word of one, and is multiplied by
  // 100 for the plot.
  EXPECT_DOUBLE_EQ(predicted.points[0].y, 100);
  EXPECT_EQ(predicted.y_marks.back().label, "100 %");
  for (const Plot& plot : plots) EXPECT_FALSE(plot.unit.empty()) << plot.title;
}

TEST(ProgressPlots, NoDataWhereAPlotHasNoPoint) {
  ProgressReport none = report_of("ann", {}, 30, today);
  for (const Plot& plot : plots_of(none)) {
    // An empty plot loses its value scale, as there is nothing to scale to, but keeps its dates,
    // which come from the period alone.
    EXPECT_TRUE(plot.empty()) << plot.title;
    EXPECT_TRUE(plot.y_marks.empty()) << plot.title;
    EXPECT_FALSE(plot.x_marks.empty()) << plot.title;
  }
  // A day without a sentence has no words per minute, but its minutes.
  auto no_sentence = tally_journal(
      "#kivo-journal\t1\n"
      "08:00:00.000\tstart\tdesktop\t1500\tword\tABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0\n"
      "08:00:10.000\tpress\t1\t0\t900\n08:00:10.001\tselect\tgroup\n08:00:30.000\tclose\n",
      today);
  ASSERT_TRUE(no_sentence);
  std::vector<Plot> plots = plots_of(report_of("ann", {*no_sentence}, 30, today));
  EXPECT_TRUE(plots[0].empty()) << plots[0].title;
  EXPECT_FALSE(plots[8].empty()) << plots[8].title;
}

struct FrameRow {
  const char* what;
  int period;
  // Counted back from `today`, which is 0, so the first day of a period is `period` - 1. Listed
  // oldest day first.
  std::vector<int> days_ago;
};

TEST(ProgressPlots, EveryPointLiesInsideItsFrameClearOfTheEdges) {
  // The rows put points at the first and last day, where they could touch the sides. In the
  // one-day period both are the same day, and the frame must still have a width.
  const FrameRow rows[] = {
      {"a single point on the first day of a week", 7, {6}},
      {"a single point today", 7, {0}},
      {"the only day of a one-day period", 1, {0}},
      {"both ends of a year", 365, {364, 0}},
      {"both ends of a month", 30, {29, 0}},
  };
  for (const FrameRow& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<DayTally> tallies;
    for (int ago : row.days_ago) tallies.push_back(tally_on(days_before_today(ago)));
    for (const Plot& plot : plots_of(report_of("ann", tallies, row.period, today))) {
      SCOPED_TRACE(std::string(plot.title));
      // 2 % of a frame is about 6 points of the page across and 3 up,
      // room for a dot of radius 3.
      double x_room = (plot.x_max - plot.x_min) * 0.02, y_room = (plot.y_max - plot.y_min) * 0.02;
      // One point a day in each plot; without this check a plot with no points would pass the loop
      // below untested.
      ASSERT_EQ(plot.points.size(), row.days_ago.size());
      for (const PlotPoint& p : plot.points) {
        EXPECT_GT(p.x, plot.x_min + x_room);
        EXPECT_LT(p.x, plot.x_max - x_room);
        EXPECT_GT(p.y, plot.y_min + y_room) << "a point at 0 is above the frame's bottom";
        EXPECT_LT(p.y, plot.y_max - y_room) << "a point at the top of the scale is below the frame's top";
      }
      EXPECT_LE(plot.y_marks.back().at, plot.y_max);
      EXPECT_GE(plot.y_marks.front().at, plot.y_min);
    }
  }
}

TEST(ProgressPlots, TheDatesUnderTheFrameAndInTheHeading) {
  ProgressReport week = report_of("ann", {tally_on(today)}, 7, today);
  // Seven days fit one label each, and the year is left out.
  EXPECT_EQ(labels(plots_of(week)[0].x_marks),
            (std::vector<std::string>{"26 Feb", "27 Feb", "28 Feb", "1 Mar", "2 Mar", "3 Mar", "4 Mar"}));
  EXPECT_EQ(page_title(week), "Progress of ann");
  EXPECT_EQ(period_text(week), "The last 7 days, 26 Feb 2026 to 4 Mar 2026: a journal on 1 day");

  ProgressReport year_long = report_of("ann", {}, 365, today);
  // A year gets three labels, its first, middle and last day: 3 Sep 2025 is 182 days after 5 Mar
  // 2025 and 182 before 4 Mar 2026.
  EXPECT_EQ(labels(plots_of(year_long)[0].x_marks),
            (std::vector<std::string>{"5 Mar 2025", "3 Sep 2025", "4 Mar 2026"}));
  EXPECT_EQ(period_text(year_long), "The last 365 days, 5 Mar 2025 to 4 Mar 2026: no journal in this period");
  // A period of one day is worded as "Today" with a single date instead of a range.
  EXPECT_EQ(period_text(report_of("ann", {}, 1, today)), "Today, 4 Mar 2026: no journal in this period");
}

}  // namespace
