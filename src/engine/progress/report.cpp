/*
 * Turns a folder of daily journals into one progress report. The reader picks files by the date in
 * their names, tallies them one at a time and hands the tallies over in whatever order the folder
 * lists them. The report is then built by sorting, trimming to the period, and deriving figures
 * and advice from what remains.
 */
#include "engine/progress/report.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/journal/format.h"
#include "engine/system/capped_file.h"

namespace {

namespace fs = std::filesystem;

// Counts are summed over the period, but dwell and debounce come together from the latest day with
// a board start, so the tallies must arrive oldest first.
DwellAdvice advice_over(const std::vector<DayTally>& tallies) {
  int selections = 0, corrections = 0, late_presses = 0, dwell_ms = shortest_dwell_ms;
  int presses = 0, double_presses = 0, debounce_ms = 0;
  for (const DayTally& t : tallies) {
    selections += t.selections;
    corrections += t.corrections;
    late_presses += t.late_presses;
    presses += t.presses;
    double_presses += t.double_presses;
    if (t.dwell_ms > 0) {
      dwell_ms = t.dwell_ms;
      debounce_ms = t.debounce_ms;
    }
  }
  DwellAdvice advice = advise_dwell(selections, corrections, late_presses, dwell_ms);
  if (auto debounce = advise_debounce(presses, double_presses, debounce_ms)) advice.reason += " " + *debounce;
  return advice;
}

std::string user_of(const std::string& user_dir) {
  fs::path path(user_dir);
  // A trailing slash leaves no file name: "users/ann/" becomes "users/ann", which gives "ann".
  if (!path.has_filename()) path = path.parent_path();
  return path.filename().string();
}

}  // namespace

ProgressReport report_of(std::string user, std::vector<DayTally> tallies, int days, std::chrono::year_month_day today) {
  ProgressReport r;
  r.user = std::move(user);
  r.last_day = today;
  r.period_days = days;
  std::sort(tallies.begin(), tallies.end(), [](const DayTally& a, const DayTally& b) {
    return std::chrono::sys_days(a.date) < std::chrono::sys_days(b.date);
  });
  // day_in_period reads last_day and period_days from r, so both must be set before this.
  std::erase_if(tallies, [&](const DayTally& t) {
    int at = day_in_period(r, t.date);
    return at < 0 || at >= days;
  });
  r.tallies = std::move(tallies);
  for (const DayTally& t : r.tallies) r.days.push_back(figures_of(t));
  r.advice = advice_over(r.tallies);
  return r;
}

ProgressReport ProgressReader::read(const std::string& user_dir, int days, std::chrono::year_month_day today) {
  auto first = std::chrono::sys_days(today) - std::chrono::days(days - 1);
  std::vector<DayTally> tallies;
  std::error_code error;
  // With the error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(fs::path(user_dir) / "journal", error)) {
    auto day = journal_file_day(entry.path().filename().string());
    if (!day || std::chrono::sys_days(*day) < first || std::chrono::sys_days(*day) > std::chrono::sys_days(today)) {
      continue;
    }
    // A day past the cap is left out (and said), the other days are
    // reported.
    auto text = read_capped_file(entry.path().string(), left_out_);
    if (!text) continue;
    if (auto tally = tally_journal(*text, *day)) tallies.push_back(*tally);
  }
  return report_of(user_of(user_dir), std::move(tallies), days, today);
}

int day_in_period(const ProgressReport& r, std::chrono::year_month_day day) {
  // Both ends count: 30 days up to 21 December start on 22 November, so the last day is 29.
  auto first = std::chrono::sys_days(r.last_day) - std::chrono::days(r.period_days - 1);
  return static_cast<int>((std::chrono::sys_days(day) - first).count());
}
