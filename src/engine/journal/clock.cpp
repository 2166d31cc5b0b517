/*
 * Reads the real wall and steady clocks and splits a wall time into the local date and time of
 * day. Only the empty parts of a clock are filled in, so a caller may replace one and keep the
 * other.
 */
#include "engine/journal/clock.h"

#include <ctime>

std::int64_t real_wall_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

std::int64_t real_steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

JournalClock with_real_parts(JournalClock clock) {
  if (!clock.wall_ms) clock.wall_ms = real_wall_ms;
  if (!clock.steady_ms) clock.steady_ms = real_steady_ms;
  return clock;
}

LocalStamp local_stamp(std::int64_t wall_ms) {
  std::time_t seconds = static_cast<std::time_t>(wall_ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
  std::chrono::year_month_day day{std::chrono::year(local.tm_year + 1900),
                                  std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                  std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  // tm holds whole seconds, so the milliseconds come from wall_ms: 01:02:03 with 45 left over
  // gives 3723045.
  std::int64_t ms = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000LL + wall_ms % 1000;
  return {day, ms};
}
