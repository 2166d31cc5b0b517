// The progress report of one user: the figures of each day of the period
// that has journal lines, oldest first, and the advice on the dwell.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/progress/advice.h"
#include "engine/progress/figures.h"
#include "engine/progress/tally.h"
#include "engine/system/capped_file.h"

struct ProgressReport {
  std::string user;
  // The period: `period_days` days up to and including `last_day`.
  std::chrono::year_month_day last_day{};
  int period_days = 0;
  std::vector<DayTally> tallies;
  std::vector<DayFigures> days;
  DwellAdvice advice;
};

// Reads users' journals into reports; a day's file larger than
// user_file_cap is left out and said once on standard error for as long as
// the reader lives, however often it is read again.
class ProgressReader {
 public:
  // Reads `user_dir`/journal/ (a missing or empty folder gives a report
  // without days), one day's file at a time.
  ProgressReport read(const std::string& user_dir, int days, std::chrono::year_month_day today);

 private:
  LeftOutFiles left_out_;
};

// The report of tallies already made, for the days given.
ProgressReport report_of(std::string user, std::vector<DayTally> tallies, int days, std::chrono::year_month_day today);

// The day's place in the period, 0 for its first day.
int day_in_period(const ProgressReport& r, std::chrono::year_month_day day);
