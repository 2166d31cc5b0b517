// The DONE/ERASE stage: what it offers, and where the scan goes at the end of
// each pass.
#include <string>
#include <vector>

#include "engine/config/config.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/scanner.h"
#include "support/engine_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Five distinct non-empty texts, one for each prediction field, so a pass that clears or changes
// even one field shows up in the comparison with this list or with no_fields.
const Texts standard_fields = {"WA", "WATER", "WATCH", "WAIT", "WALL"};
const Texts no_fields = {"", "", "", "", ""};

// The scanner works on the same engine state that the tests reach as scan, spell_mode and board_.
// A test therefore sets that state, runs pass() once for each stage visit and reads the result
// back from the same places.
class DoneErase : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The letters stage speaks what stands on these boxes: LettersResumeAfterTheLastItemShown
    // hears V as "v" when the row starts again.
    show(widget::single_label(0), "V");
    show(widget::single_label(1), "W");
    show(widget::single_label(2), "X");
    put_fixed_labels();
  }

  Scanner scanner_{engine_.parts()};
};

// How the person acts during the pass: no press at all, a press from the first poll on, which
// falls while DONE is offered, or a press once "erase" is spoken.
enum class Choice { none, done, erase };

// The members down to extending_prefix are set before the pass; the rest are what must be found
// after it.
struct Row {
  const char* name;
  Choice choice;
  int spell;
  Stage prev;
  std::string selected_char;
  // Also decides the kept prefix: 1 starts the row with "WA", 0 with an empty one.
  int extending_prefix;
  // after the pass
  Stage next;
  Stage prev_after;
  // True means the word in progress goes on, with fields and prefix untouched; false means a new
  // word starts, with empty fields and no prefix.
  bool fields_kept;
  Texts entries_after;
  std::string selected_after;
};

TEST_F(DoneErase, NextStageAtTheEndOfThePass) {
  const Texts two = {"I", "WANT"};
  const Texts one = {"I"};
  // Three rules show here. With nothing chosen, the scan returns to the stage it came from and the
  // mark falls back to groups. ERASE leaves the mark alone and removes the last entry, so I, WANT
  // becomes I. After a word in word mode, ERASE goes to the prediction row, except when '#' was
  // chosen and no prefix is growing: then there is nothing to predict from and it goes to the
  // groups. With '#' and a growing prefix, the '#' is dropped and the row is offered again.
  const Row rows[] = {
      {"nothing chosen, from the letters", Choice::none, 0, Stage::letters, "W", 1, Stage::letters, Stage::groups, true,
       two, "W"},
      {"nothing chosen, from the letters", Choice::none, 1, Stage::letters, "W", 1, Stage::letters, Stage::groups, true,
       two, "W"},
      {"nothing chosen, after a word", Choice::none, 0, Stage::groups, "W", 1, Stage::groups, Stage::groups, false, two,
       "W"},
      {"nothing chosen, after a word", Choice::none, 1, Stage::groups, "W", 1, Stage::groups, Stage::groups, false, two,
       "W"},
      {"ERASE", Choice::erase, 1, Stage::groups, "W", 0, Stage::letters, Stage::groups, true, one, "W"},
      {"ERASE, from the letters", Choice::erase, 1, Stage::letters, "W", 0, Stage::letters, Stage::letters, true, one,
       "W"},
      {"ERASE, from the letters", Choice::erase, 0, Stage::letters, "W", 0, Stage::letters, Stage::letters, true, one,
       "W"},
      {"ERASE after a word", Choice::erase, 0, Stage::groups, "W", 0, Stage::prediction_row, Stage::groups, true, one,
       "W"},
      {"ERASE after a word taken with '#'", Choice::erase, 0, Stage::groups, "#", 0, Stage::groups, Stage::groups, true,
       one, "#"},
      {"ERASE while a kept prefix grows", Choice::erase, 0, Stage::groups, "#", 1, Stage::prediction_row, Stage::groups,
       true, one, ""},
      {"ERASE while a kept prefix grows, from the letters", Choice::erase, 0, Stage::letters, "#", 1, Stage::letters,
       Stage::letters, true, one, ""},
      {"DONE", Choice::done, 0, Stage::letters, "W", 1, Stage::groups, Stage::groups, false, {}, "W"},
      {"DONE", Choice::done, 1, Stage::groups, "W", 0, Stage::groups, Stage::groups, false, {}, "W"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.name) + (r.spell ? ", spell mode" : ", word mode"));
    // A fresh model for each row keeps marks left by the row before, such as a changed
    // resume_stage, out of this one.
    scan = ScanModel{};
    scan.stage = Stage::done_erase;
    scan.resume_stage = r.prev;
    scan.row.query_due = false;
    // A place in the middle of the row, so that a pass that restarted the row would be noticed by
    // the word4 check below.
    scan.row.go_to(5);
    scan.chosen = letter_offer(r.selected_char, LetterItem::third);
    scan.extending_prefix = r.extending_prefix;
    scan.kept_prefix = r.extending_prefix ? "WA" : "";
    spell_mode = r.spell;
    fields(standard_fields);
    compose(two);
    // Hooks outlive a row. A press left over from a DONE row would select DONE in the next one.
    runner_.on_run = nullptr;
    press_at_poll = nullptr;
    if (r.choice == Choice::erase) press_when("./playit.sh", "erase");
    if (r.choice == Choice::done) press_at_poll = [](int) { return true; };

    scanner_.pass();

    EXPECT_EQ(scan.stage, r.next);
    EXPECT_EQ(scan.resume_stage, r.prev_after);
    EXPECT_EQ(field_texts(), r.fields_kept ? standard_fields : no_fields);
    EXPECT_EQ(entries(), r.entries_after);
    EXPECT_EQ(scan.chosen.label, r.selected_after);
    EXPECT_FALSE(scan.erase_chosen);
    EXPECT_FALSE(scan.done_chosen);
    if (r.fields_kept) {
      // The kept prefix goes on.
      EXPECT_EQ(scan.extending_prefix, r.extending_prefix);
      EXPECT_EQ(scan.kept_prefix, r.extending_prefix ? "WA" : "");
    } else {
      // A new word starts at the groups.
      EXPECT_FALSE(scan.extending_prefix);
      EXPECT_EQ(scan.kept_prefix, "");
    }
    EXPECT_EQ(scan.row.on_offer, RowItem::word4) << "the row goes on where it was";
    EXPECT_FALSE(scan.row.query_due) << "no new query is prepared";
    // ERASE is greyed unless the scan goes on to the groups, whose first
    // pass greys it.
    if (r.choice != Choice::none || r.prev == Stage::letters) {
      EXPECT_EQ(board_.colour(widget::single(5)), Colour::gray);
    }
  }
}

TEST_F(DoneErase, OffersDoneThenEraseWithTheirColours) {
  board_.lock();
  // Red beforehand, so that a box the pass fails to repaint stays red and breaks the checks below.
  for (int i = 0; i < 4; ++i) board_.paint(widget::single(i), Colour::red);
  for (int i = 0; i < 5; ++i) board_.paint(widget::field(i), Colour::red);
  board_.paint(widget::more, Colour::red);
  board_.paint(widget::back, Colour::red);
  board_.unlock();
  scan.stage = Stage::done_erase;
  std::vector<std::string> seen;
  // The colours are checked inside the run, at the moment each item is spoken, because the pass
  // repaints the board between DONE and ERASE.
  runner_.on_run = [&](const Argv& argv) {
    seen.push_back(argv[1]);
    bool done = argv[1] == "done";
    EXPECT_EQ(scan.done_erase, done ? DoneEraseItem::done : DoneEraseItem::erase);
    EXPECT_EQ(board_.red(), (std::vector<WidgetRef>{widget::single(done ? 4 : 5)}));
    EXPECT_EQ(board_.colour(widget::single(done ? 5 : 4)), Colour::gray);
    EXPECT_EQ(board_.colour(widget::field(0)), Colour::yellow);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(board_.colour(widget::field(i)), Colour::gray);
    EXPECT_EQ(board_.colour(widget::more), Colour::gray);
    EXPECT_EQ(board_.colour(widget::back), Colour::gray);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board_.colour(widget::single(i)), Colour::gray);
  };
  scanner_.pass();
  EXPECT_EQ(seen, (std::vector<std::string>{"done", "erase"}));
  // Nothing is pressed, so both items wait out their full time; a press on DONE ends the pass
  // after 2 polls.
  EXPECT_EQ(polls_, 20);
}

using DoneEraseInEachBuild = InEachBuild<DoneErase>;

TEST_P(DoneEraseInEachBuild, DoneChosenSkipsErase) {
  scan.stage = Stage::done_erase;
  compose({"I", "WANT"});
  press_at_poll = [](int) { return true; };
  scanner_.pass();
  // With a stereo shift the same word is played by two runs, otherwise by one.
  EXPECT_EQ(runner_.spoken_by("./playit.sh").size(), stereo_shift() ? 2u : 1u);
  EXPECT_EQ(runner_.spoken_by("./playit.sh")[0], "done");
  // Looks through the runs of every program, and the size check covers a run without arguments.
  for (const auto& r : runner_.runs) EXPECT_NE(r.size() > 1 ? r[1] : "", "erase");
  EXPECT_EQ(polls_, 2) << "one poll selects DONE, one more ends the wait";
  EXPECT_EQ(scan.stage, Stage::groups);
  EXPECT_FALSE(scan.done_chosen);
  EXPECT_EQ(scan.group.on_offer, 9u) << "the next group is the first";
}

INSTANTIATE_TEST_SUITE_P(Builds, DoneEraseInEachBuild, every_build(), build_name);

// An ERASE chosen in a stage 4 that came from the letters leaves the mark in
// place, so the next stage 4 counts as coming from the letters too.
TEST_F(DoneErase, EraseFromTheLettersKeepsTheMarkForTheNextVisit) {
  scan.stage = Stage::letters;
  scan.letter = LetterItem::back;  // the letter-row BACK is on offer next
  fields(standard_fields);
  compose({"I", "WANT"});
  // BACK passes without a press, which ends the letter row and sets the mark to letters.
  scanner_.pass();
  ASSERT_EQ(scan.stage, Stage::done_erase);
  ASSERT_EQ(scan.resume_stage, Stage::letters);

  press_when("./playit.sh", "erase");
  scanner_.pass();
  EXPECT_EQ(scan.stage, Stage::letters);
  EXPECT_EQ(scan.resume_stage, Stage::letters);
  EXPECT_EQ(entries(), (Texts{"I"}));

  // Later a stage 4 is reached after a word; nothing is chosen.
  runner_.on_run = nullptr;
  // Only the stage is set. The mark still says letters from the ERASE above, and this pass without
  // a choice uses it up.
  scan.stage = Stage::done_erase;
  scanner_.pass();
  EXPECT_EQ(scan.stage, Stage::letters) << "back to the letters, not to the groups";
  EXPECT_EQ(scan.resume_stage, Stage::groups);
  EXPECT_EQ(field_texts(), standard_fields);
}

TEST_F(DoneErase, LettersResumeAfterTheLastItemShown) {
  scan.stage = Stage::letters;
  scan.letter = LetterItem::back;
  scanner_.pass();
  scanner_.pass();  // DONE and ERASE, nothing chosen
  ASSERT_EQ(scan.stage, Stage::letters);
  // Drops what the first two passes spoke, so that only the third pass is compared.
  runner_.runs.clear();
  scanner_.pass();
  EXPECT_EQ(runner_.spoken_by("./playit.sh"), (std::vector<std::string>{"v"}));
}

}  // namespace
