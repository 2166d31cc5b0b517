// A fast estimate of how a layout changes the time of a simulated session,
// for the layout search; the figures that count come from the simulation.
//
// The estimate replays the letters that the session chose, in order: only
// the way to each letter depends on the layout (the groups spoken and waited
// on from where the scan starts, then the letters before it in its group);
// the prediction row, DONE and ERASE take what they took in the session.
#pragma once

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "tools/sim/simulation.h"

class LayoutCost {
 public:
  // Needs the working directory of a simulation (the speech scripts), for
  // measuring what the session did not say.
  LayoutCost(const SimRun& run, SpeechDurations& durations, const std::filesystem::path& work_dir);

  // The estimated seconds of the whole session with `layout`.
  double seconds(const Layout& layout) const;

 private:
  double way_to_letters(const Layout& layout) const;

  // Speech of each character when its group is spelled out, of each as a
  // letter item, of the function group and of an empty letter item.
  std::map<char, double> spelled_;
  std::map<char, double> as_letter_;
  double function_group_ = 0;
  double empty_item_ = 0;
  GroupCue cue_ = GroupCue::spell;
  // The dwell of a group and of every other item.
  double group_dwell_ = 0;
  double dwell_ = 0;
  double poll_ = 0.1;
  // How often each letter was chosen after each letter (0: the scan started
  // again at the first group).
  std::vector<std::pair<std::pair<char, char>, int>> steps_;
  double rest_ = 0;
};
