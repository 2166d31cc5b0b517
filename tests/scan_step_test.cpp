// The steps that decide where the scan goes next, as tables of rows: the
// model before (stage, what was chosen, the mode) and the stage after, with
// what the board has to do for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/scanning/scan_step.h"

namespace {

// Lets a row say which mode it runs in; the step functions themselves take a bool, so the tests
// pass r.mode == Mode::spelling.
enum class Mode { words, spelling };

// What the last choice left in the model.
enum class Left { nothing, word, more, row_back, letter_back, done, erase };

// At most one of the flags comes out true, because each is compared with the same value:
// Left::more sets only page_turn_due, and Left::nothing sets none. Whatever is not assigned here
// keeps ScanModel's defaults, so a test that depends on another field must set it on the returned
// model.
ScanModel model_at(Stage stage, Left left) {
  ScanModel m;
  m.stage = stage;
  m.word_entered = left == Left::word;
  m.page_turn_due = left == Left::more;
  m.row_back_chosen = left == Left::row_back;
  m.letter_back_chosen = left == Left::letter_back;
  m.done_chosen = left == Left::done;
  m.erase_chosen = left == Left::erase;
  return m;
}

// The stage, left and mode fields are the input to step_after_choice; next_stage and
// enters_chosen_label are what it must return.
struct ChoiceRow {
  const char* name;
  Stage stage;
  Left left;
  Mode mode;
  Stage next_stage;
  // True in one row only, the letter chosen in spell mode; the same letter in word mode leads to
  // the prediction row and enters nothing.
  bool enters_chosen_label;
};

// Precedence shows in rows that differ only in what was left. From the groups in spell mode,
// nothing left gives the letters, but a word entered gives DONE/ERASE; from the letters in spell
// mode, nothing left is an entry, but BACK gives the groups and enters nothing.
const ChoiceRow choice_rows[] = {
    {"a group in word mode gives its letters", Stage::groups, Left::nothing, Mode::words, Stage::letters, false},
    {"a letter in word mode gives the prediction row", Stage::letters, Left::nothing, Mode::words,
     Stage::prediction_row, false},
    {"the prediction row in word mode gives DONE/ERASE", Stage::prediction_row, Left::nothing, Mode::words,
     Stage::done_erase, false},
    {"the kept prefix gives the groups", Stage::prefix_kept, Left::nothing, Mode::words, Stage::groups, false},
    {"a word entered gives DONE/ERASE", Stage::prediction_row, Left::word, Mode::words, Stage::done_erase, false},
    {"a word beats spelling", Stage::groups, Left::word, Mode::spelling, Stage::done_erase, false},
    {"MORE gives the row again", Stage::prediction_row, Left::more, Mode::words, Stage::prediction_row, false},
    {"the prediction-row BACK gives the letters", Stage::prediction_row, Left::row_back, Mode::words, Stage::letters,
     false},
    {"the letter-row BACK gives the groups", Stage::letters, Left::letter_back, Mode::words, Stage::groups, false},
    {"the letter-row BACK beats spelling", Stage::letters, Left::letter_back, Mode::spelling, Stage::groups, false},
    {"a group in spell mode gives its letters", Stage::groups, Left::nothing, Mode::spelling, Stage::letters, false},
    {"a letter in spell mode is an entry", Stage::letters, Left::nothing, Mode::spelling, Stage::done_erase, true},
    {"DONE in spell mode gives the groups", Stage::done_erase, Left::done, Mode::spelling, Stage::groups, false},
    {"ERASE in spell mode leaves the stage as it is", Stage::done_erase, Left::erase, Mode::spelling, Stage::done_erase,
     false},
    {"DONE in word mode gives the groups", Stage::done_erase, Left::done, Mode::words, Stage::groups, false},
};

TEST(ScanStep, AfterAChoiceTheFirstRuleThatAppliesSetsTheStage) {
  for (const ChoiceRow& r : choice_rows) {
    SCOPED_TRACE(r.name);
    // The model is built afresh for each row, so no flag carries over and the order of the rows
    // does not matter.
    ScanStep step = step_after_choice(model_at(r.stage, r.left), r.mode == Mode::spelling);
    EXPECT_EQ(step.next.stage, r.next_stage);
    EXPECT_EQ(step.effects.enter_chosen_label, r.enters_chosen_label);
    // Holds for every row: emptying the fields is expected only of step_after_done_erase, tested
    // below.
    EXPECT_FALSE(step.effects.clear_fields);
  }
}

// Everything from left to at_word_start is input, the rest is expected. The starting stage is no
// column, since it is Stage::done_erase throughout.
struct DoneEraseRow {
  const char* name;
  Left left;
  Mode mode;
  // With Stage::letters here the scan returns to the letters, whether ERASE was chosen or nothing
  // was, and these are the only rows that grey ERASE.
  Stage resume_stage;
  RowList list;
  // Matters for ERASE in word mode: a letter leads back to the prediction row, a hash to the
  // groups with the fields left as they are.
  SelectionKind chosen;
  // Makes the next row due only when the scan goes on to the groups; the row that resumes the
  // letters has it true as well and still expects next_row_due false.
  bool at_word_start;
  Stage next_stage;
  RowList next_list;
  bool clears_fields;
  bool greys_erase;
  bool next_row_due;
};

const DoneEraseRow done_erase_rows[] = {
    {"nothing chosen: the groups, the fields emptied", Left::nothing, Mode::words, Stage::groups, RowList::page,
     SelectionKind::letter, false, Stage::groups, RowList::page, true, false, false},
    {"nothing chosen at a word's start: the next words are due", Left::nothing, Mode::spelling, Stage::groups,
     RowList::page, SelectionKind::letter, true, Stage::groups, RowList::page, true, false, true},
    {"nothing chosen after the letters: back to them", Left::nothing, Mode::words, Stage::letters, RowList::page,
     SelectionKind::letter, true, Stage::letters, RowList::page, false, true, false},
    {"nothing chosen after the next words: they are left", Left::nothing, Mode::words, Stage::groups,
     RowList::next_words, SelectionKind::letter, false, Stage::groups, RowList::page, true, false, false},
    {"DONE: the groups", Left::done, Mode::words, Stage::groups, RowList::page, SelectionKind::letter, false,
     Stage::groups, RowList::page, true, false, false},
    {"ERASE after the next words: their row again", Left::erase, Mode::words, Stage::groups, RowList::next_words,
     SelectionKind::letter, false, Stage::prediction_row, RowList::next_words, false, false, false},
    {"ERASE in spell mode: the letters", Left::erase, Mode::spelling, Stage::groups, RowList::page,
     SelectionKind::letter, false, Stage::letters, RowList::page, false, false, false},
    {"ERASE after the letters: back to them", Left::erase, Mode::words, Stage::letters, RowList::page,
     SelectionKind::letter, false, Stage::letters, RowList::page, false, true, false},
    {"ERASE of a word: the prediction row", Left::erase, Mode::words, Stage::groups, RowList::page,
     SelectionKind::letter, false, Stage::prediction_row, RowList::page, false, false, false},
    {"ERASE of the prefix taken as a word: the groups", Left::erase, Mode::words, Stage::groups, RowList::page,
     SelectionKind::hash, false, Stage::groups, RowList::page, false, false, false},
};

TEST(ScanStep, AfterDoneEraseTheChoiceAndWhereItCameFromSetTheStage) {
  for (const DoneEraseRow& r : done_erase_rows) {
    SCOPED_TRACE(r.name);
    ScanModel m = model_at(Stage::done_erase, r.left);
    m.resume_stage = r.resume_stage;
    m.row.list = r.list;
    m.row.length = 4;
    m.chosen.kind = r.chosen;
    // Starts false so that a true afterwards can only come from the step.
    m.next_row_due = false;
    // A kept prefix is in place in every row, so the check below can tell a step that gives it up
    // from one that leaves it alone.
    m.extending_prefix = true;
    m.kept_prefix = "WA";
    ScanStep step = step_after_done_erase(m, r.mode == Mode::spelling, r.at_word_start);
    EXPECT_EQ(step.next.stage, r.next_stage);
    EXPECT_EQ(step.next.row.list, r.next_list);
    EXPECT_EQ(step.effects.clear_fields, r.clears_fields);
    EXPECT_EQ(step.effects.grey_erase, r.greys_erase);
    EXPECT_EQ(step.next.next_row_due, r.next_row_due);
    // The step uses up the ERASE choice: the flag is true beforehand in the ERASE rows and must
    // not survive into the next stage.
    EXPECT_FALSE(step.next.erase_chosen);
    // Leaving the word for the groups gives up the kept prefix.
    EXPECT_EQ(step.next.extending_prefix, !r.clears_fields);
    // Applies to one row, ERASE after the next words. That row starts at its first word, whereas
    // the fresh prediction row after a letter starts at the prefix.
    if (r.next_list == RowList::next_words) {
      EXPECT_EQ(step.next.row.on_offer, RowItem::word1) << "the row's first word";
    }
  }
}

// The offered item goes into the model and is also passed to step_after_letter as its own
// argument, so both agree in each row.
struct LetterRow {
  const char* name;
  LetterItem offered;
  Left left;
  Stage next_stage;
  LetterItem next_letter;
  // Becomes letters only when BACK passes unchosen, which is how DONE/ERASE knows to return to the
  // letters instead of the groups.
  Stage resume_stage;
};

// BACK puts the letter item back to the first whether it was passed or chosen, so the next visit
// to the letters starts from the beginning.
const LetterRow letter_rows[] = {
    {"a letter passed: the next one", LetterItem::first, Left::nothing, Stage::letters, LetterItem::second,
     Stage::groups},
    {"the third letter passed: BACK", LetterItem::third, Left::nothing, Stage::letters, LetterItem::back,
     Stage::groups},
    {"BACK passed: DONE/ERASE, from which the letters resume", LetterItem::back, Left::nothing, Stage::done_erase,
     LetterItem::first, Stage::letters},
    {"BACK chosen: the stage the choice set", LetterItem::back, Left::letter_back, Stage::groups, LetterItem::first,
     Stage::groups},
};

TEST(ScanStep, AfterALetterTheNextItemAndAFreshPredictionRow) {
  for (const LetterRow& r : letter_rows) {
    SCOPED_TRACE(r.name);
    // For a chosen BACK the model already stands at the groups, the stage step_after_choice gives
    // for it. The step must keep that stage and not move on to DONE/ERASE as it does when BACK is
    // merely passed.
    ScanModel m = model_at(r.left == Left::letter_back ? Stage::groups : Stage::letters, r.left);
    m.letter = r.offered;
    // These four row values are deliberately stale: each differs from what is expected below
    // (false against true, MORE against the prefix, 3 against 7, 9 against 1), so a reset that was
    // left out would fail the test.
    m.row.query_due = false;
    m.row.on_offer = RowItem::more;
    m.row.length = 3;
    m.row.next_result = 9;
    ScanModel next = step_after_letter(m, r.offered);
    EXPECT_EQ(next.stage, r.next_stage);
    EXPECT_EQ(next.letter, r.next_letter);
    EXPECT_EQ(next.resume_stage, r.resume_stage);
    // The row is reset after every letter item, BACK included, so a letter chosen later finds a
    // query due and no page position left from an earlier row.
    EXPECT_TRUE(next.row.query_due);
    EXPECT_EQ(next.row.on_offer, RowItem::prefix);
    EXPECT_EQ(next.row.length, 7u);
    EXPECT_EQ(next.row.next_result, 1u);
  }
}

}  // namespace
