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
