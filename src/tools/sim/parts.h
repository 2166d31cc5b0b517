// A corpus written in parts at once, each part by a simulated board of its
// own on a thread of its own, starting from the log folder that the whole
// session had before that part. Between sentences the board is always in the
// same state (the scan starts again at the first group), and what the logs
// hold does not depend on the layout, so the parts add up to the whole
// session with any layout.
#pragma once

#include <string>
#include <vector>

#include "tools/sim/figures.h"
#include "tools/sim/simulation.h"

struct PartsRun {
  // What every part shares with the given run (runtime, word list); its
  // configuration and logs are the part's own.
  SimOptions shared;
  // Where the session's snapshots are (see SimOptions), and how many
  // sentences each part has.
  std::string snapshot_dir;
  std::size_t part_size = 0;
};

// The figures of the corpus written with `conf` (a whole aac.conf text).
// Throws std::runtime_error when a part fails.
Totals simulate_in_parts(const PartsRun& how, const std::vector<std::string>& corpus, const std::string& conf,
                         SpeechDurations& durations);
