// The journal's clock: the wall clock for the time stamps and the file of the
// day, a steady clock for the time from an offer to its press. Tests replace
// both to write journals of a known time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

struct JournalClock {
  // Milliseconds since 1970-01-01 00:00 UTC.
  std::function<std::int64_t()> wall_ms;
  // Milliseconds of a clock that never steps back.
  std::function<std::int64_t()> steady_ms;
};

// The machine's wall clock, in milliseconds since 1970-01-01 00:00 UTC.
std::int64_t real_wall_ms();

// The same clock with each empty part replaced by the real clock.
JournalClock with_real_parts(JournalClock clock);

// The local date and the local time of day (milliseconds since midnight) of
// a wall-clock time.
struct LocalStamp {
  std::chrono::year_month_day day;
  std::int64_t ms_of_day;
};
LocalStamp local_stamp(std::int64_t wall_ms);
