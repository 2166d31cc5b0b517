// Advice on the dwell ("time" in aac.conf) from the errors the person made:
// many corrections and late presses ask for more time, very few over enough
// selections allow less. The report only advises; aac.conf is never changed.
#pragma once

#include <optional>
#include <string>

// Fewer selections than this give no advice at all.
inline constexpr int longer_needs_selections = 20;
inline constexpr double longer_above = 0.25;
inline constexpr double shorter_corrections_below = 0.05;
inline constexpr double shorter_late_presses_below = 0.10;
inline constexpr int shorter_needs_selections = 50;
inline constexpr int shortest_dwell_ms = 1000;

struct DwellAdvice {
  // The suggested dwell in seconds; nothing when the figures give no reason
  // to change it.
  std::optional<double> time;
  // One sentence that names the figures it rests on.
  std::string reason;
};

DwellAdvice advise_dwell(int selections, int corrections, int late_presses, int dwell_ms);

// Presses that came hard on the press before (double_press_ms) show a double
// press or a bouncing switch; in spell mode one lands on DONE and ends the
// sentence. Without a debounce, and with at least this many of them and this
// share of the presses, the report says so and names the debounce to set.
inline constexpr int debounce_needs_doubles = 3;
inline constexpr double debounce_needs_share = 0.05;
inline constexpr int advised_debounce_ms = 300;

// The sentence that advises a debounce, or nothing.
std::optional<std::string> advise_debounce(int presses, int double_presses, int debounce_ms);
