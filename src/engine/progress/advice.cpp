/*
 * Turns counts of selections, errors and presses into a suggested setting and a sentence that
 * explains it. The dwell advice runs through its cases in order: too little data, too many errors,
 * few enough errors to go faster, and otherwise no change. Each case returns at once, so the later
 * ones rely on the earlier tests having failed. The debounce advice is independent of it and
 * shares only the text formatting.
 */
#include "engine/progress/advice.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

#include "engine/progress/tally.h"

namespace {

// A fifth more, rounded up to a tenth of a second; a tenth less, rounded
// down to one, never below the board's shortest dwell.
long long longer_dwell(long long ms) { return std::max(ms + 100, (ms * 12 / 10 + 99) / 100 * 100); }
// Integer division does the rounding down: 1500 gives 1350, then 1300. From 1050 the result would
// be 900, so the shortest dwell is taken instead.
long long shorter_dwell(long long ms) { return std::max<long long>(shortest_dwell_ms, ms * 9 / 10 / 100 * 100); }

// The attribute lets the compiler check the arguments against the format. A text over 399 bytes is
// cut off, not overrun.
[[gnu::format(printf, 1, 2)]] std::string say(const char* format, ...) {
  std::array<char, 400> text{};
  va_list args;
  va_start(args, format);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  return text.data();
}

// The whole must not be 0; advise_dwell returns before any call with no selections.
double percent(int part, int whole) { return 100.0 * part / whole; }
double seconds(long long ms) { return static_cast<double>(ms) / 1000.0; }

}  // namespace

DwellAdvice advise_dwell(int selections, int corrections, int late_presses, int dwell_ms) {
  if (selections <= 0) return {std::nullopt, "There are no selections in these days, so nothing to go on."};
  double errors = static_cast<double>(corrections + late_presses) / selections;
  // A few selections of a first try say little of the person: a slip or two
  // would already ask for a longer time.
  if (selections < longer_needs_selections) {
    return {std::nullopt, say("Only %d selections in these days: too few to advise on the time of %.1f s (the advice "
                              "waits for %d).",
                              selections, seconds(dwell_ms), longer_needs_selections)};
  }
  // Exactly a quarter is not enough: 5 errors in 20 selections pass on to the cases below.
  if (errors > longer_above) {
    // 1450 ms becomes 1740, rounded up to 1800.
    long long longer = longer_dwell(dwell_ms);
    // A correction made with a late press is counted as both: together they
    // can outnumber the selections, and are then no share of them.
    if (corrections + late_presses > selections) {
      return {
          seconds(longer),
          say("Corrections (%d) and late presses (%d) outnumber the %d selections: a time of %.1f s instead of "
              "%.1f s (%.1f s longer) gives more time to press.",
              corrections, late_presses, selections, seconds(longer), seconds(dwell_ms), seconds(longer - dwell_ms))};
    }
    return {seconds(longer),
            say("Corrections (%d) and late presses (%d) came to %.1f %% of %d selections, over 25 %%: a time of "
                "%.1f s instead of %.1f s (%.1f s longer) gives more time to press.",
                corrections, late_presses, percent(corrections + late_presses, selections), selections, seconds(longer),
                seconds(dwell_ms), seconds(longer - dwell_ms))};
  }
  // Each share has its own limit, and their sum is not tested: 2 corrections and 4 late presses in
  // 50 selections are 4 % and 8 %, so both pass.
  bool few_errors = static_cast<double>(corrections) / selections < shorter_corrections_below &&
                    static_cast<double>(late_presses) / selections < shorter_late_presses_below;
  if (few_errors && selections >= shorter_needs_selections) {
    long long shorter = shorter_dwell(dwell_ms);
    // At or below the shortest dwell, shorter_dwell returns no smaller value, and offering it
    // would not be quicker.
    if (shorter >= dwell_ms) {
      return {std::nullopt,
              say("Corrections (%.1f %%) and late presses (%.1f %%) of %d selections are few, but "
                  "the time of %.1f s is already the board's shortest.",
                  percent(corrections, selections), percent(late_presses, selections), selections, seconds(dwell_ms))};
    }
    return {seconds(shorter),
            say("Corrections (%.1f %%) and late presses (%.1f %%) of %d selections stay under 5 %% and 10 %%: a "
                "time of %.1f s instead of %.1f s may be quicker.",
                percent(corrections, selections), percent(late_presses, selections), selections, seconds(shorter),
                seconds(dwell_ms))};
  }
  // This also takes in few errors over 20 to 49 selections, too few to suggest a shorter time.
  return {std::nullopt,
          say("Corrections (%.1f %%) and late presses (%.1f %%) of %d selections give no reason to "
              "change the time of %.1f s.",
              percent(corrections, selections), percent(late_presses, selections), selections, seconds(dwell_ms))};
}

std::optional<std::string> advise_debounce(int presses, int double_presses, int debounce_ms) {
  // The test for no presses comes before the division. With no debounce set, 3 doubles in 60
  // presses reach the share exactly and give advice; 3 in 61 do not.
  if (debounce_ms > 0 || presses <= 0 || double_presses < debounce_needs_doubles ||
      static_cast<double>(double_presses) / presses < debounce_needs_share) {
    return std::nullopt;
  }
  return say(
      "%d of the %d presses came within %.1f s of the press before, as a double press or a bouncing switch "
      "does: a debounce of %.1f s (Settings) ignores them.",
      double_presses, presses, seconds(double_press_ms), seconds(advised_debounce_ms));
}
