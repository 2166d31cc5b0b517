// The search for the group layout with the lowest estimated time: simulated
// annealing from the given layout and from random ones, each move a swap of
// two characters or of two groups that keeps every rule of a layout.
#pragma once

#include <chrono>
#include <functional>
#include <random>

#include "engine/model/group_settings.h"
#include "tools/sim/simulation.h"

// The characters that carry a function keep their position within a group:
// '1' first, '2' second, '3' third, and '#' where the given layout has it;
// '1', '2' and '3' make a group of their own (which may move). Every group
// holds one to three characters. Under cue first no two groups begin alike.
bool keeps_layout_rules(const Layout& given, const Layout& candidate, GroupCue cue = GroupCue::spell);

struct SearchResult {
  Layout best;
  double seconds = 0;
  long evaluations = 0;
  int restarts = 0;
};

// Searches for `budget` among the layouts that keep the rules under `cue`;
// never returns a layout estimated worse than `given`.
SearchResult search_layout(const Layout& given, GroupCue cue, const std::function<double(const Layout&)>& cost,
                           std::chrono::milliseconds budget, unsigned seed = 1);
