// The figures of a simulated session and the ways they are shown.
#pragma once

#include <string>

#include "tools/sim/simulation.h"

struct Totals {
  int sentences = 0;
  int words = 0;
  // Blanks not counted, as in the board's journal, so that seconds per
  // character mean the same here and in the progress report.
  int characters = 0;
  int presses = 0;
  int scan_steps = 0;
  double seconds = 0;
  double seconds_per_character() const { return characters ? seconds / characters : 0; }
  double words_per_minute() const { return seconds > 0 ? words * 60.0 / seconds : 0; }
};

Totals totals_of(const SimRun& run);

// The JSON document; with the trace, every utterance and the press plan.
std::string figures_json(const SimRun& run, const SpeechDurations& durations, bool trace);
// A short table for a person to read.
std::string figures_table(const SimRun& run);
// A layout as the lines of an aac.conf that give it.
std::string layout_conf_lines(const Layout& layout);
// A whole aac.conf: the layout, the mode, the dwell time, the groups' cue and
// dwell and the row of next words, each where it is not the default.
std::string layout_conf(const Layout& layout, bool spelling, int dwell_ms, const GroupSettings& groups = {},
                        int next_words = 0);
