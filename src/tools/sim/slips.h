// How the simulated person errs: a share of the presses they mean to make
// goes wrong in one of four ways, and each press comes a reaction time after
// the item has been heard.
#pragma once

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

enum class Slip {
  none,
  // The press comes after the item's dwell and lands on the next item.
  late,
  // The press comes while the item before is on offer (only where the person
  // knows what comes next: the groups and the letter row, heard before).
  early,
  // No press: the item passes.
  miss,
  // The press is made, and a second one follows `double_press_gap_ms` later.
  double_press,
};

// What a slip is called in the figures and on the command line.
const char* slip_name(Slip slip);
// The slip of that name, if any.
std::optional<Slip> slip_named(const std::string& name);

// The second press of a double press follows the first this long after.
inline constexpr int double_press_gap_ms = 200;

struct ErrorModel {
  // The share of the presses meant that slip, from 0 to 1.
  double rate = 0;
  // From the end of the item's speech to the press.
  int reaction_ms = 0;
  unsigned seed = 1;
  // The ways a press may slip; by default all four.
  std::set<Slip> kinds = {Slip::late, Slip::early, Slip::miss, Slip::double_press};
  // Only these presses slip, in this way (counted from 1 over the run): a
  // test's way to try one slip where it wants it. Empty: `rate` decides.
  std::map<int, Slip> scripted;

  // Whether the person differs at all from one who never errs and answers at
  // once.
  bool any() const { return rate > 0 || reaction_ms > 0 || !scripted.empty(); }
};

// Draws the fate of each press meant, in the order they come.
class SlipDraw {
 public:
  explicit SlipDraw(ErrorModel model) : model_(std::move(model)), random_(model_.seed) {}
  // `early_possible`: the person knew the item was coming.
  Slip next(bool early_possible);

 private:
  ErrorModel model_;
  std::mt19937 random_;
  int presses_ = 0;
};

// How often each thing went wrong or was put right, for the figures.
using SlipCounts = std::map<std::string, int>;
