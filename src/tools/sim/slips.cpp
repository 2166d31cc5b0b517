/*
 * Decides how each intended press goes wrong, by script if one is given, otherwise by seeded
 * chance, and converts slips to and from names.
 */
#include "tools/sim/slips.h"

#include <vector>

const char* slip_name(Slip slip) {
  switch (slip) {
    case Slip::none: return "none";
    case Slip::late: return "late";
    case Slip::early: return "early";
    case Slip::miss: return "miss";
    case Slip::double_press: return "double";
  }
  return "none";
}

std::optional<Slip> slip_named(const std::string& name) {
  // Slip::none is left out, so "none" gives nullopt just as an unknown name does.
  for (Slip slip : {Slip::late, Slip::early, Slip::miss, Slip::double_press}) {
    if (name == slip_name(slip)) return slip;
  }
  return std::nullopt;
}

Slip SlipDraw::next(bool early_possible) {
  ++presses_;
  if (!model_.scripted.empty()) {
    auto it = model_.scripted.find(presses_);
    // With {3: early}, a third press that cannot be early goes right, and the entry is not carried
    // over to the fourth.
    if (it == model_.scripted.end() || (it->second == Slip::early && !early_possible)) return Slip::none;
    return it->second;
  }
  if (model_.rate <= 0) return Slip::none;
  double chance = std::uniform_real_distribution<double>(0, 1)(random_);
  std::vector<Slip> possible;
  for (Slip slip : model_.kinds) {
    if (slip != Slip::early || early_possible) possible.push_back(slip);
  }
  if (possible.empty()) return Slip::none;
  auto which = std::uniform_int_distribution<std::size_t>(0, possible.size() - 1)(random_);
  // Both draws are made before the rate is compared, so a press that goes right uses up as much
  // randomness as one that slips.
  return chance < model_.rate ? possible[which] : Slip::none;
}
