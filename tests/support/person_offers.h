// Items offered to the simulated person as the board speaks them, for the
// tests of the person's choices.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/sim/person.h"

inline Offer group(std::vector<std::string> runs) { return {widget::group(0), std::move(runs)}; }
inline Offer letter(int k, std::string heard) { return {widget::single(k), {std::move(heard)}}; }
inline Offer field(int n, std::string heard) { return {widget::field(n), {std::move(heard)}}; }
inline const Offer more{widget::more, {"more"}};
inline const Offer back{widget::back, {"back"}};
inline const Offer temp_group = group({"tem,plate"});

// Offers the item run by run, as the board speaks it; whether the person
// pressed during one of its runs.
inline bool hear(VirtualPerson& person, const Offer& offer) {
  Offer so_far{offer.item, {}};
  for (const auto& run : offer.heard) {
    so_far.heard.push_back(run);
    if (person.press_on(so_far)) return true;
  }
  return false;
}

// Items offered in turn, each with whether the person must press on it.
using Steps = std::vector<std::pair<Offer, bool>>;
