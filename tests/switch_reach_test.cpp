// The switch's reach: the keys and buttons named in aac.conf, and what the
// board tells while presses cannot reach it. Before it, a switch lost to
// another window was lost without a word.
#include <string>
#include <vector>

#include "engine/config/config.h"
#include "engine/switch/reach.h"
#include "engine/switch/wiring.h"
#include "support/engine_fixture.h"

namespace {

// -- the setting --------------------------------------------------------------

struct KeysCase {
  // The text after the key in aac.conf, given straight to the parser without the file reader in
  // between.
  const char* value;
  bool valid;
  // Compared only when the parser returns a list, so the rows with `valid` false leave it empty.
  std::vector<std::string> keys;
};

// "none" in either case is a valid list with no keys, while an empty text is refused. One empty
// piece spoils the whole value: "space,,Return" yields no list at all, not the two good names.
// Underscores and digits pass within a name; a hyphen, a semicolon or a letter outside ASCII does
// not.
const KeysCase keys_cases[] = {
    {"space", true, {"space"}},
    {"space,Return", true, {"space", "Return"}},
    {"KP_Enter,F12,a", true, {"KP_Enter", "F12", "a"}},
    {"none", true, {}},
    {"NONE", true, {}},
    {"", false, {}},
    {"space,", false, {}},
    {",space", false, {}},
    {"space,,Return", false, {}},
    {"space;Return", false, {}},
    {"space-bar", false, {}},
    {"Ümlaut", false, {}},
};

TEST(SwitchKeys, ParsedAsKeyNamesSeparatedByCommas) {
  for (const auto& c : keys_cases) {
    SCOPED_TRACE(c.value);
    auto keys = parse_switch_keys(c.value);
    EXPECT_EQ(keys.has_value(), c.valid);
    // EXPECT_EQ lets the test go on after a mismatch, so the list is looked at only when there is
    // one.
    if (keys) {
      EXPECT_EQ(*keys, c.keys);
    }
  }
}

struct ButtonsCase {
  const char* value;
  bool valid;
  std::vector<unsigned> buttons;
};

// The rows 0 and 10 stand just outside the accepted range of 1 to 9, and "1," shows that a
// trailing comma spoils a good number here too.
const ButtonsCase buttons_cases[] = {
    {"1", true, {1}},  {"1,3", true, {1, 3}}, {"9", true, {9}},  {"none", true, {}}, {"0", false, {}},
    {"10", false, {}}, {"1,", false, {}},     {"-1", false, {}}, {"one", false, {}},
};

TEST(SwitchButtons, ParsedAsNumbersSeparatedByCommas) {
  for (const auto& c : buttons_cases) {
    SCOPED_TRACE(c.value);
    auto buttons = parse_switch_buttons(c.value);
    EXPECT_EQ(buttons.has_value(), c.valid);
    if (buttons) {
      EXPECT_EQ(*buttons, c.buttons);
    }
  }
}

struct ReadCase {
  const char* what;
  const char* text;
  std::vector<std::string> keys;
  std::vector<unsigned> buttons;
  // The exact text on standard error, newline included; empty means that the reader must stay
  // silent.
  const char* message;
};

// Each row also carries "time 2", which must come out as a wait_time of 2000. It follows the
// switch list, to show that a refused value does not throw the reader out of step, except in the
// last row, where switch_keys has to be the final word to be left without a value.
const ReadCase read_cases[] = {
    {"nothing named: today's wiring", "time 2", {}, {}, ""},
    {"keys and buttons", "switch_keys space,Return switch_buttons 3 time 2", {"space", "Return"}, {3}, ""},
    {"in capitals", "SWITCH_KEYS Return time 2", {"Return"}, {}, ""},
    {"a bad list takes nothing",
     "switch_keys space,,x time 2",
     {},
     {},
     "kivo: aac.conf: \"switch_keys space,,x\" ignored (key names separated by commas, such as space,Return "
     "expected); no key is taken\n"},
    {"a bad button",
     "switch_buttons 12 time 2",
     {},
     {},
     "kivo: aac.conf: \"switch_buttons 12\" ignored (button numbers 1 to 9 separated by commas, such as 1 "
     "expected); no button is taken\n"},
    {"a key alone at the end",
     "time 2 switch_keys",
     {},
     {},
     "kivo: aac.conf: \"switch_keys\" ignored (it has no value); no key is taken\n"},
};

TEST(SwitchWiringRead, FromAacConfAndTheOtherKeysAsBefore) {
  for (const auto& c : read_cases) {
    SCOPED_TRACE(c.what);
    // A new Configuration for each row, so that keys taken in one row cannot pass for the result
    // of the next.
    Configuration config;
    testing::internal::CaptureStderr();
    // A refused list is reported and dropped, but the reading as a whole still succeeds.
    EXPECT_EQ(read_conf_text(config, c.text), conf_ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(config.switch_settings.wiring.keys, c.keys);
    EXPECT_EQ(config.switch_settings.wiring.buttons, c.buttons);
    // The key that follows is read whatever the list holds: each value is one word.
    EXPECT_EQ(config.wait_time, 2000);
  }
}

// -- what is told ---------------------------------------------------------------

enum class Event { focus_elsewhere, hidden, taken, reachable, heard };

struct StepCase {
  const char* what;
  // Runs parallel to `steps`: the first event belongs to the first step, so both lists need the
  // same length.
  std::vector<Event> events;
  // The steps taken after each event: t tell, w withdraw, a again, - none.
  std::vector<std::string> steps;
};

// In the third row the press comes while the focus is still elsewhere, so withdrawing and
// answering fall into one step, "wa". The same obstacle reported afterwards gives "-", whereas a
// different one, as in the fourth row, gives a second "t".
const StepCase step_cases[] = {
    {"nothing in the way tells nothing", {Event::reachable, Event::heard}, {"-", "-"}},
    {"told once, withdrawn when reachable, again when heard",
     {Event::focus_elsewhere, Event::focus_elsewhere, Event::reachable, Event::heard, Event::heard},
     {"t", "-", "w", "a", "-"}},
    {"heard while still in the way: answered, not told again",
     {Event::focus_elsewhere, Event::heard, Event::focus_elsewhere, Event::heard},
     {"t", "wa", "-", "-"}},
    {"another obstacle is told again", {Event::focus_elsewhere, Event::hidden}, {"t", "t"}},
    {"a new loss after the switch came back is told again",
     {Event::taken, Event::reachable, Event::heard, Event::focus_elsewhere},
     {"t", "w", "a", "t"}},
    {"heard before any loss says nothing", {Event::heard, Event::hidden}, {"-", "t"}},
};

// Takes the pending step, if one is due, and spells it in the table's letters, in the order t, w,
// a. A step that is due but has no flag set also reads as "-".
std::string taken_step(SwitchReach& reach) {
  if (!reach.due()) return "-";
  SwitchReach::Step step = reach.take();
  std::string text = std::string(step.tell ? "t" : "") + (step.withdraw ? "w" : "") + (step.again ? "a" : "");
  return text.empty() ? "-" : text;
}

TEST(SwitchReachSteps, TableOfEvents) {
  for (const auto& c : step_cases) {
    SCOPED_TRACE(c.what);
    // One object lives through the whole row, because what an event leads to depends on those
    // before it.
    SwitchReach reach;
    std::vector<std::string> steps;
    for (Event e : c.events) {
      switch (e) {
        case Event::focus_elsewhere: reach.set_block(SwitchBlock::focus_elsewhere); break;
        case Event::hidden: reach.set_block(SwitchBlock::window_hidden); break;
        case Event::taken: reach.set_block(SwitchBlock::taken_by_another); break;
        case Event::reachable: reach.set_block(SwitchBlock::none); break;
        case Event::heard: reach.heard(); break;
      }
      // Taken after every event, not once at the end, so that each step can be matched to the
      // event that caused it.
      steps.push_back(taken_step(reach));
    }
    EXPECT_EQ(steps, c.steps);
  }
}

// -- on the board ---------------------------------------------------------------

constexpr SwitchSource space{SwitchKind::key, 65};

using SwitchReachOnBoard = EngineTest;

TEST_F(SwitchReachOnBoard, SaidOnceShownAndTheSentenceKept) {
  show(widget::sentence, "I WANT ");
  engine_.input().reach_changed(SwitchBlock::focus_elsewhere);
  // The change of reach is reported first, and the notice is looked for after a dwell has run. The
  // dwell returns 0: telling about the loss does not count as a press.
  EXPECT_EQ(check_for_user_input(), 0);
  EXPECT_EQ(board_.shown(widget::sentence), switch_block_notice(SwitchBlock::focus_elsewhere));
  // A second dwell with the obstacle unchanged must not repeat the words.
  EXPECT_EQ(check_for_user_input(), 0);
  EXPECT_EQ(runner_.spoken_by("./playit.sh"), std::vector<std::string>{switch_lost_words});

  engine_.input().reach_changed(SwitchBlock::none);
  // Being reachable again brings the sentence back in silence; the words that the switch is back
  // wait for the press below.
  EXPECT_EQ(check_for_user_input(), 0);
  EXPECT_EQ(board_.shown(widget::sentence), "I WANT ");
  // The engine's own record of the field must agree with the board, not just the widget.
  EXPECT_EQ(engine_.shown().text(widget::sentence), "I WANT ");

  switch_down(space);
  switch_up(space);
  // The press that proves the switch is back still selects, so it is not used up by the answer.
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(runner_.spoken_by("./playit.sh"), (std::vector<std::string>{switch_lost_words, switch_back_words}));
}

// A press that reaches the board while the notice is shown (a mouse click
// while another window has the keyboard focus) finds the sentence field as it
// was, so that what it selects changes the sentence, not the notice.
TEST_F(SwitchReachOnBoard, APressFindsTheSentenceFieldAsItWas) {
  compose({"I", "WANT"});
  std::string before = board_.shown(widget::sentence);
  engine_.input().reach_changed(SwitchBlock::focus_elsewhere);
  EXPECT_EQ(check_for_user_input(), 0);
  // Stops the test if the notice is not showing, since the sentence would then match `before`
  // without having been restored.
  ASSERT_EQ(board_.shown(widget::sentence), switch_block_notice(SwitchBlock::focus_elsewhere));
  // The obstacle is not cleared first, so this is the "wa" case of the table above, played on the
  // board.
  switch_down({SwitchKind::mouse, 1});
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(board_.shown(widget::sentence), before);
  EXPECT_EQ(runner_.spoken_by("./playit.sh").back(), switch_back_words);
}

// Without anything in the way the board speaks and shows as it always has.
TEST_F(SwitchReachOnBoard, NothingInTheWayChangesNothing) {
  show(widget::sentence, "I WANT ");
  // Reports a reachable switch with no loss before it, so there is nothing to withdraw or answer.
  engine_.input().reach_changed(SwitchBlock::none);
  switch_down(space);
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(check_for_user_input(), 0);
  // No program may have been started at all, which also rules out the words that the switch is
  // back.
  EXPECT_TRUE(runner_.runs.empty());
  EXPECT_EQ(board_.shown(widget::sentence), "I WANT ");
}

}  // namespace
