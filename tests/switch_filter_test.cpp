// Which of the switch's edges count as presses: held keys with the server's
// key repeat, bounces, double hits, short taps and long presses, for each
// setting, on a clock the test sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/switch/filter.h"
#include "support/switch_clock.h"

namespace {

using std::chrono::milliseconds;

// The first two are for keys and mouse buttons, the next three for a button on the board, which
// reports its click separately from going down and up. A poll and a loss concern the filter as a
// whole, so apply() ignores the step's source for them.
enum class Edge { down, up, pressed, released, clicked, poll, lost };

// One call on the filter: when it is made, which call it is, and whether it must report a counted
// press. The source stands last with a default, so rows about a single key can leave it out.
struct Step {
  int at_ms;
  Edge edge;
  bool counts;
  SwitchSource source = {SwitchKind::key, 65};
};

// The steps of a case share one filter, so what a step must return depends on the steps before it.
struct FilterCase {
  const char* what;
  SwitchTiming timing;
  std::vector<Step> steps;
};

constexpr SwitchSource key_a{SwitchKind::key, 38};
constexpr SwitchSource mouse{SwitchKind::mouse, 1};
constexpr SwitchSource board_button{SwitchKind::control, 1};

// The first number is the hold time and the second the quiet time, both in milliseconds; 0 turns
// that setting off.
constexpr SwitchTiming plain{0, 0};
constexpr SwitchTiming debounce_half{0, 500};
constexpr SwitchTiming hold_03{300, 0};
constexpr SwitchTiming hold_and_debounce{300, 500};

// The server repeats a held key after 660 ms, 25 times a second.
std::vector<Step> key_repeat(int from_ms, int to_ms) {
  std::vector<Step> steps;
  // From 0 to 2500 this gives downs at 660, 700 and so on up to 2460, 46 in all. The end is left
  // out, so no repeat falls on the release. None may count, since the key has not come up in
  // between.
  for (int t = from_ms + 660; t < to_ms; t += 40) steps.push_back({t, Edge::down, false});
  return steps;
}

// A key held for 2.5 s.
std::vector<Step> held_key(int from_ms, bool first_counts) {
  // `first_counts` covers only the first down; the release is always expected not to count. That
  // suits settings without a hold time, because with one a release can itself be the moment the
  // press counts.
  std::vector<Step> steps = {{from_ms, Edge::down, first_counts}};
  for (const Step& s : key_repeat(from_ms, from_ms + 2500)) steps.push_back(s);
  steps.push_back({from_ms + 2500, Edge::up, false});
  return steps;
}

// Takes its first list by value and appends to that copy. Times are not shifted: `more` carries
// times on the same clock as `steps`, as in the held key released at 2500 and pressed again at
// 3000.
std::vector<Step> then(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

// Times are milliseconds on the test's clock, and many sit right at a limit. With a quiet time of
// 500, a release at 2000 keeps things quiet until 2500, so a down at 2499 is ignored and one at
// 2600 counts. With a hold of 300, a poll at 299 reports nothing and one at 300 reports the press.
// With both, a release at 400 is quiet until 900: the press begun at 600 is dropped for good, and
// even the poll at 1000, 400 ms later, must not count it.
const FilterCase cases[] = {
    // No setting: every press counts at once, but a held switch only once.
    {"a held key counts once", plain, then(held_key(0, true), {{3000, Edge::down, true}})},
    {"two quick taps both count",
     plain,
     {{0, Edge::down, true}, {40, Edge::up, false}, {80, Edge::down, true}, {120, Edge::up, false}}},
    {"a release that was never pressed", plain, {{0, Edge::up, false}, {10, Edge::down, true}}},
    {"another key while one is held counts",
     plain,
     {{0, Edge::down, true},
      {100, Edge::down, true, key_a},
      {700, Edge::down, false},
      {740, Edge::down, false, key_a}}},
    {"a double click is two presses",
     plain,
     {{0, Edge::down, true, mouse},
      {60, Edge::up, false, mouse},
      {120, Edge::down, true, mouse},
      {180, Edge::up, false, mouse}}},
    {"a mouse button held",
     plain,
     {{0, Edge::down, true, mouse}, {2500, Edge::up, false, mouse}, {2600, Edge::down, true, mouse}}},
    {"a board button counts on its click only",
     plain,
     {{0, Edge::pressed, false, board_button},
      {2500, Edge::released, false, board_button},
      {2500, Edge::clicked, true, board_button},
      {2600, Edge::clicked, true, board_button}}},
    {"no held press to poll", plain, {{0, Edge::poll, false}, {0, Edge::down, true}, {100, Edge::poll, false}}},
    {"a key counts again after the window lost it",
     plain,
     {{0, Edge::down, true}, {100, Edge::lost, false}, {140, Edge::down, true}, {180, Edge::down, false}}},

    // Debounce: quiet for 0.5 s after a counted press and after its release.
    {"a bounce is ignored",
     debounce_half,
     {{0, Edge::down, true},
      {30, Edge::up, false},
      {60, Edge::down, false},
      {90, Edge::up, false},
      {529, Edge::down, false},
      {531, Edge::up, false},
      {530, Edge::down, true}}},
    {"presses 0.2 s apart count once, 1 s apart twice",
     debounce_half,
     {{0, Edge::down, true},
      {100, Edge::up, false},
      {200, Edge::down, false},
      {300, Edge::up, false},
      {1200, Edge::down, true},
      {1300, Edge::up, false}}},
    {"an ignored press does not prolong the quiet time",
     debounce_half,
     {{0, Edge::down, true},
      {50, Edge::up, false},
      {300, Edge::down, false},
      {350, Edge::up, false},
      {600, Edge::down, true}}},
    {"the release of a long press bounces too",
     debounce_half,
     {{0, Edge::down, true},
      {2000, Edge::up, false},
      {2030, Edge::down, false},
      {2060, Edge::up, false},
      {2499, Edge::down, false},
      {2500, Edge::up, false},
      {2600, Edge::down, true}}},
    {"a held key is one press with a quiet time too", debounce_half,
     then(held_key(0, true), {{2700, Edge::down, false}, {2800, Edge::up, false}, {3000, Edge::down, true}})},
    {"a switch stuck down quiets the others only for the quiet time",
     debounce_half,
     {{0, Edge::down, true},
      {400, Edge::down, false, mouse},
      {450, Edge::up, false, mouse},
      {600, Edge::down, true, mouse}}},
    {"board buttons clicked twice quickly",
     debounce_half,
     {{0, Edge::clicked, true, board_button},
      {200, Edge::clicked, false, board_button},
      {800, Edge::clicked, true, board_button}}},

    // Hold: a press counts once held for 0.3 s.
    {"a tap is ignored",
     hold_03,
     {{0, Edge::down, false}, {100, Edge::poll, false}, {150, Edge::up, false}, {400, Edge::poll, false}}},
    {"a press counts when held long enough",
     hold_03,
     {{0, Edge::down, false},
      {100, Edge::poll, false},
      {299, Edge::poll, false},
      {300, Edge::poll, true},
      {400, Edge::poll, false},
      {600, Edge::up, false}}},
    {"let go before a poll saw it, it still counts", hold_03, {{0, Edge::down, false}, {600, Edge::up, true}}},
    {"let go just short of the hold",
     hold_03,
     {{0, Edge::down, false}, {299, Edge::up, false}, {300, Edge::poll, false}}},
    {"a held key with the key repeat counts once", hold_03,
     then(then({{0, Edge::down, false}, {300, Edge::poll, true}}, key_repeat(0, 2500)),
          {{2500, Edge::poll, false}, {2500, Edge::up, false}})},
    {"the time runs from the first switch down",
     hold_03,
     {{0, Edge::down, false},
      {200, Edge::down, false, mouse},
      {250, Edge::up, false},
      {550, Edge::poll, false},
      {600, Edge::up, false, mouse},
      {700, Edge::down, false},
      {1000, Edge::poll, true}}},
    {"presses held one after another",
     hold_03,
     {{0, Edge::down, false},
      {300, Edge::poll, true},
      {350, Edge::up, false},
      {400, Edge::down, false},
      {750, Edge::up, true}}},
    {"a board button held",
     hold_03,
     {{0, Edge::pressed, false, board_button},
      {300, Edge::poll, true},
      {600, Edge::released, false, board_button},
      {600, Edge::clicked, false, board_button}}},
    {"a board button tapped",
     hold_03,
     {{0, Edge::pressed, false, board_button},
      {100, Edge::released, false, board_button},
      {100, Edge::clicked, false, board_button},
      {400, Edge::poll, false}}},
    {"a press held when the window lost the keyboard is dropped",
     hold_03,
     {{0, Edge::down, false},
      {200, Edge::lost, false},
      {600, Edge::poll, false},
      {700, Edge::down, false},
      {1000, Edge::poll, true}}},

    // Hold and debounce together: the quiet time runs from the moment the
    // press counted and from its release.
    {"hold and debounce",
     hold_and_debounce,
     {{0, Edge::down, false},
      {300, Edge::poll, true},
      {400, Edge::up, false},
      {600, Edge::down, false},
      {1000, Edge::poll, false},
      {1050, Edge::up, false},
      {1100, Edge::down, false},
      {1400, Edge::poll, true}}},
};

// Turns a step into the matching call and hands back the filter's answer, which the table compares
// with `counts`.
bool apply(SwitchFilter& filter, const Step& step) {
  switch (step.edge) {
    case Edge::down: return filter.down(step.source);
    case Edge::up: return filter.up(step.source);
    case Edge::pressed: return filter.control_pressed(step.source);
    case Edge::released: return filter.control_released(step.source);
    case Edge::clicked: return filter.control_clicked(step.source);
    case Edge::poll: return filter.poll();
    // Losing the keyboard can't be a press, so rows with this edge expect false. The call matters
    // for the steps after it: a key that was down may count again without an up in between.
    case Edge::lost: filter.release_all(); return false;
  }
  return false;
}

TEST(SwitchFilter, TableOfSequences) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new clock and filter for each case, so no held switch or quiet time carries over. The
    // clock is declared first because the filter works on it and must be destroyed before it.
    TestSwitchClock clock;
    SwitchFilter filter(clock);
    filter.set_timing(c.timing);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      // Steps are numbered from 1 in the message, so a failure names the case, the step and its
      // time.
      SCOPED_TRACE("step " + std::to_string(i + 1) + " at " + std::to_string(step.at_ms) + " ms");
      // Set before the call, since the filter takes the time of an edge from this clock.
      clock.at = milliseconds(step.at_ms);
      // EXPECT lets the remaining steps run after a mismatch. Later failures in the same case may
      // only follow from the first one.
      EXPECT_EQ(apply(filter, step), step.counts);
    }
  }
}

// While a press is held toward the hold time the scan must wait for it.
TEST(SwitchFilter, PressingLastsUntilThePressIsDecided) {
  TestSwitchClock clock;
  SwitchFilter filter(clock);
  filter.set_timing(hold_03);
  EXPECT_FALSE(filter.pressing());
  filter.down(key_a);
  EXPECT_TRUE(filter.pressing());
  // The key went down at 0, so this is exactly the hold time, which is already long enough.
  clock.at = milliseconds(300);
  EXPECT_TRUE(filter.poll());
  // The key is still down here: pressing() is about a press still undecided, not about a switch
  // that is down.
  EXPECT_FALSE(filter.pressing()) << "held on after it counted";
  filter.up(key_a);
  // A new press that starts at 300. The clock does not move again, so the release below comes
  // after 0 ms and the press ends as a tap.
  filter.down(key_a);
  EXPECT_TRUE(filter.pressing());
  filter.up(key_a);
  EXPECT_FALSE(filter.pressing()) << "a tap that was let go";

  // The key is up at this point, so the down that follows is a new press under the new setting and
  // not the rest of an old one.
  filter.set_timing(plain);
  filter.down(key_a);
  EXPECT_FALSE(filter.pressing()) << "without a hold time nothing is held toward it";
}

}  // namespace
