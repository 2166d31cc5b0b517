// The choice of the item on offer as a table of rows: the stage, the item on
// offer, the mode and the sentence before the press, and the stage after it
// with what the board does, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/logs/log_line.h"
#include "engine/scanning/scan_choice.h"

namespace {

using Kind = ChoiceEffect::Kind;

// Written out in each row so that the table reads without a bare true or false; the test turns it
// into the boolean step_for_choice takes, true for spelling.
enum class Mode { words, spelling };

// This and the next three helpers build the expected effects by position: kind, text, format,
// widget, colour. What a kind has no use for gets the same filler everywhere: a null format, an
// empty widget and gray. A new member of ChoiceEffect has to be fitted into all four.
ChoiceEffect enter(std::string text) { return {Kind::enter, std::move(text), nullptr, {}, Colour::gray}; }
// The format comes first here, as in a printf call, but third in the effect, after the text. The
// text is the bare word or sentence, not yet put into the format.
ChoiceEffect log_of(const char* format, std::string text) {
  return {Kind::log_line, std::move(text), format, {}, Colour::gray};
}
// For the kinds that carry no data, such as clear_fields or erase_entry; the gray is filler and
// says nothing about a widget.
ChoiceEffect only(Kind kind) { return {kind, {}, nullptr, {}, Colour::gray}; }
// The one helper where the colour counts: gray here is a widget expected to be painted gray.
ChoiceEffect paint(WidgetRef widget, Colour colour) { return {Kind::paint, {}, nullptr, widget, colour}; }

// What is on offer before the press.
struct Offer {
  // The rows fill an Offer by position and leave off the tail, so the order of the members is part
  // of the table: in {..., "WATER", false, true, true} the booleans are sentences, next_words and
  // blanks. A member put between them would shift the values without a compile error. The stage
  // has no default, so each row begins with it.
  Stage stage;
  // The letter item on offer, with its label (the letter stage).
  LetterItem letter = LetterItem::first;
  // A row that gives only Stage::letters offers this label, which is why the spell mode letter row
  // expects enter("A").
  const char* label = "A";
  // The prediction row's item on offer and the text of its field.
  RowItem item = RowItem::prefix;
  // Empty stands for no prefix: '#' then expects enter("") and no log line, where "WAT" gives a
  // log line before the entry.
  const char* field = "";
  // The row lists the person's sentences.
  bool sentences = false;
  // The row is the row of next words.
  bool next_words = false;
  // The last word came from the row of next words with its blanks.
  bool blanks = false;
};

// Starts from a default ScanModel and sets only what an Offer names, so a test that needs more,
// such as a kept prefix, sets it on the result.
ScanModel model_offering(const Offer& offer) {
  ScanModel m;
  m.stage = offer.stage;
  m.letter = offer.letter;
  // BACK has no label of its own, so the letters are not indexed with it.
  if (offer.letter != LetterItem::back) {
    m.letters[static_cast<std::size_t>(offer.letter)] = letter_offer(offer.label, offer.letter);
  }
  m.row.on_offer = offer.item;
  // A word's text goes into the field that field_of gives for it. The prefix, MORE and BACK are no
  // words, so field_of is not asked and their text goes into field 0: "WAT" with RowItem::prefix
  // ends up in fields[0].
  std::size_t n = is_word(offer.item) ? static_cast<std::size_t>(field_of(offer.item)) : 0;
  m.row.fields[n] = offer.field;
  m.chosen.asks_for_sentences = offer.sentences;
  if (offer.next_words) m.row.list = RowList::next_words;
  m.next_row_blanks = offer.blanks;
  return m;
}

// Fills the first entries with a dummy word and points current_index just past them. The count is
// not checked against the size of the array. The tests take 30 as full and 29 as one place left.
SentenceBuffer sentence_of(int entries) {
  SentenceBuffer sentence;
  for (int i = 0; i < entries; ++i) sentence.entries[static_cast<std::size_t>(i)] = "I";
  sentence.current_index = entries;
  return sentence;
}

struct Row {
  const char* name;
  Offer offer;
  // Given by hand beside the offer, not worked out from it, so the two must be kept in agreement:
  // SelectionKind::hash goes with the item labelled "#", SelectionKind::undo with "UNDO".
  SelectionKind pressed;
  Mode mode;
  // The entries the sentence holds before the press.
  int entries;
  Stage next_stage;
  // Compared as a whole vector, so a missing, extra or swapped effect fails the row. An empty list
  // is an expectation too: the press only changes the stage.
  std::vector<ChoiceEffect> effects;
};

// Where two rows differ in one input, that input decides. With 30 entries the enter effect stays
// and only the log line goes. UNDO has the same four effects in both modes, but leads to
// DONE/ERASE in spell mode and to the groups in word mode. DONE asks for log_sentence with two
// entries and not with one, and logging and speaking both come before clear_sentence.
const Row rows[] = {
    {"a group in word mode gives its letters",
     {Stage::groups},
     SelectionKind::group,
     Mode::words,
     0,
     Stage::letters,
     {}},
    {"a group in spell mode gives its letters",
     {Stage::groups},
     SelectionKind::group,
     Mode::spelling,
     0,
     Stage::letters,
     {}},
    {"a letter in word mode gives the prediction row",
     {Stage::letters},
     SelectionKind::letter,
     Mode::words,
     0,
     Stage::prediction_row,
     {}},
    {"a letter in spell mode is an entry",
     {Stage::letters},
     SelectionKind::letter,
     Mode::spelling,
     0,
     Stage::done_erase,
     {enter("A")}},
    {"'#' logs the prefix and enters it as a word",
     {Stage::letters, LetterItem::third, "#", RowItem::prefix, "WAT"},
     SelectionKind::hash,
     Mode::words,
     0,
     Stage::done_erase,
     {log_of(word_line_format, "WAT"), enter("WAT")}},
    {"'#' with no prefix enters nothing and logs nothing",
     {Stage::letters, LetterItem::third, "#"},
     SelectionKind::hash,
     Mode::words,
     0,
     Stage::done_erase,
     {enter("")}},
    {"'#' into a full sentence logs nothing",
     {Stage::letters, LetterItem::third, "#", RowItem::prefix, "WAT"},
     SelectionKind::hash,
     Mode::words,
     30,
     Stage::done_erase,
     {enter("WAT")}},
    {"TEMP leaves spell mode and goes on as in word mode",
     {Stage::letters, LetterItem::first, " TEMP"},
     SelectionKind::temp,
     Mode::spelling,
     0,
     Stage::prediction_row,
     {only(Kind::word_mode)}},
    {"UNDO in spell mode drops the word being built and offers DONE/ERASE",
     {Stage::letters, LetterItem::second, "UNDO"},
     SelectionKind::undo,
     Mode::spelling,
     2,
     Stage::done_erase,
     {paint(widget::single(1), Colour::gray), only(Kind::forget_entry), only(Kind::clear_fields),
      paint(widget::field(0), Colour::yellow)}},
    {"UNDO in word mode gives the groups",
     {Stage::letters, LetterItem::second, "UNDO"},
     SelectionKind::undo,
     Mode::words,
     2,
     Stage::groups,
     {paint(widget::single(1), Colour::gray), only(Kind::forget_entry), only(Kind::clear_fields),
      paint(widget::field(0), Colour::yellow)}},
    {"the letter-row BACK gives the groups",
     {Stage::letters, LetterItem::back},
     SelectionKind::back,
     Mode::spelling,
     0,
     Stage::groups,
     {}},
    {"a word of the page is logged and entered",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::word2, "WATER"},
     SelectionKind::word,
     Mode::words,
     1,
     Stage::done_erase,
     {log_of(word_line_format, "WATER"), enter("WATER")}},
    {"a recalled sentence is logged as one, blanks as '-'",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::word1, "I WANT WATER", true},
     SelectionKind::recalled,
     Mode::words,
     0,
     Stage::done_erase,
     {log_of(recalled_line_format, "I-WANT-WATER"), enter("I WANT WATER")}},
    {"a word into a full sentence is not logged",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::word4, "WATER"},
     SelectionKind::word,
     Mode::spelling,
     30,
     Stage::done_erase,
     {enter("WATER")}},
    {"MORE gives the row again",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::more},
     SelectionKind::more,
     Mode::words,
     0,
     Stage::prediction_row,
     {}},
    {"the prediction-row BACK gives the letters",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::back},
     SelectionKind::back,
     Mode::words,
     0,
     Stage::letters,
     {}},
    {"a word of the row of next words is logged and entered",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::word1, "WATER", false, true},
     SelectionKind::word,
     Mode::words,
     1,
     Stage::done_erase,
     {log_of(word_line_format, "WATER"), enter("WATER")}},
    {"in spell mode a word of the row of next words ends with the blanks",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::word3, "WATER", false, true},
     SelectionKind::word,
     Mode::spelling,
     1,
     Stage::done_erase,
     {log_of(word_line_format, "WATER"), enter("WATER"), enter(blanks_label)}},
    {"a word of the row of next words into a full sentence is not logged and has no blanks",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::word1, "WATER", false, true},
     SelectionKind::word,
     Mode::spelling,
     30,
     Stage::done_erase,
     {enter("WATER")}},
    {"BACK on the row of next words gives the groups",
     {Stage::prediction_row, LetterItem::first, "A", RowItem::back, "", false, true},
     SelectionKind::back,
     Mode::words,
     1,
     Stage::groups,
     {only(Kind::clear_fields), paint(widget::back, Colour::gray)}},
    {"ERASE in word mode takes out the last entry",
     {Stage::done_erase},
     SelectionKind::erase,
     Mode::words,
     2,
     Stage::groups,
     {paint(widget::single(5), Colour::gray), only(Kind::erase_entry)}},
    {"ERASE in spell mode takes out the last entry",
     {Stage::done_erase},
     SelectionKind::erase,
     Mode::spelling,
     2,
     Stage::done_erase,
     {paint(widget::single(5), Colour::gray), only(Kind::erase_entry)}},
    {"ERASE after a word of the row of next words takes out its blanks too",
     {Stage::done_erase, LetterItem::first, "A", RowItem::word1, "WATER", false, true, true},
     SelectionKind::erase,
     Mode::spelling,
     2,
     Stage::done_erase,
     {paint(widget::single(5), Colour::gray), only(Kind::erase_entry), only(Kind::erase_entry)}},
    {"DONE logs, speaks and empties a sentence of two entries, then waits for a press",
     {Stage::done_erase},
     SelectionKind::done,
     Mode::words,
     2,
     Stage::groups,
     {paint(widget::single(4), Colour::green), only(Kind::unfull_sign), only(Kind::log_sentence),
      only(Kind::speak_sentence), only(Kind::clear_sentence), only(Kind::wait_for_press),
      only(Kind::empty_sentence_field), only(Kind::clear_fields)}},
    {"DONE on a sentence of one entry speaks it without a log line",
     {Stage::done_erase},
     SelectionKind::done,
     Mode::spelling,
     1,
     Stage::groups,
     {paint(widget::single(4), Colour::green), only(Kind::unfull_sign), only(Kind::speak_sentence),
      only(Kind::clear_sentence), only(Kind::wait_for_press), only(Kind::empty_sentence_field),
      only(Kind::clear_fields)}},
    {"the kept prefix gives the groups",
     {Stage::prefix_kept},
     SelectionKind::field0,
     Mode::words,
     0,
     Stage::groups,
     {}},
};

TEST(ScanChoice, APressGivesTheNextStageAndWhatTheBoardDoes) {
  for (const Row& r : rows) {
    // Names the row in a failure message; the checks are EXPECTs, so one failing row does not hide
    // those after it.
    SCOPED_TRACE(r.name);
    ChoiceStep step =
        step_for_choice(model_offering(r.offer), sentence_of(r.entries), r.pressed, r.mode == Mode::spelling);
    EXPECT_EQ(step.next.stage, r.next_stage);
    EXPECT_EQ(step.effects, r.effects);
  }
}

// The table looks only at the stage and the effects; this one looks at the model handed on. The
// five fields, the flag and the kept prefix are filled beforehand, so that a step that merely
// passed them on would fail.
TEST(ScanChoice, UndoEmptiesTheFieldsOfTheModelAndForgetsThePrefix) {
  ScanModel m = model_offering({Stage::letters, LetterItem::second, "UNDO"});
  m.row.fields = {"WAT", "WATER", "WATCH", "WAIT", "WANT"};
  m.extending_prefix = true;
  m.kept_prefix = "WAT";
  ChoiceStep step = step_for_choice(m, sentence_of(1), SelectionKind::undo, true);
  for (const std::string& field : step.next.row.fields) EXPECT_EQ(field, "");
  EXPECT_FALSE(step.next.extending_prefix);
  EXPECT_EQ(step.next.kept_prefix, "");
}

// With 29 entries WATER takes the thirtieth and last place, leaving none for the blanks, so a
// later ERASE must take out one entry, not two. With one entry both fit. In word mode no blanks
// are added, however much room there is.
TEST(ScanChoice, TheBlanksAfterAWordOfTheRowOfNextWordsAreErasedOnlyWhenTheSentenceTookThem) {
  ScanModel m = model_offering({Stage::prediction_row, LetterItem::first, "A", RowItem::word1, "WATER", false, true});
  EXPECT_TRUE(step_for_choice(m, sentence_of(1), SelectionKind::word, true).next.next_row_blanks);
  EXPECT_FALSE(step_for_choice(m, sentence_of(29), SelectionKind::word, true).next.next_row_blanks);
  EXPECT_FALSE(step_for_choice(m, sentence_of(1), SelectionKind::word, false).next.next_row_blanks);
}

TEST(ScanChoice, DoneStartsTheGroupsAfreshAndErasePassesTheModelOn) {
  ScanModel m = model_offering({Stage::done_erase});
  // Put on the first group so that the group_count - 1 expected after DONE can't be the old value
  // carried over.
  m.group.on_offer = 0;
  ChoiceStep done = step_for_choice(m, sentence_of(2), SelectionKind::done, false);
  EXPECT_EQ(done.next.group.on_offer, group_count - 1);
  EXPECT_TRUE(done.next.done_chosen);
  EXPECT_FALSE(done.next.word_entered);
  // Starts from the same m as the DONE step: the new model comes back in the ChoiceStep, and m is
  // left as it was.
  ChoiceStep erase = step_for_choice(m, sentence_of(2), SelectionKind::erase, false);
  EXPECT_TRUE(erase.next.erase_chosen);
  EXPECT_FALSE(erase.next.word_entered);
}

TEST(ScanChoice, TheChosenLetterIsKeptCutToItsWidth) {
  // Has to be longer than selected_char_width; at a width of exactly 50 the test would pass with
  // nothing cut. Offer keeps only a pointer to the characters, so the string must live until the
  // model is built.
  std::string long_label(50, 'X');
  ChoiceStep step = step_for_choice(model_offering({Stage::letters, LetterItem::first, long_label.c_str()}),
                                    sentence_of(0), SelectionKind::letter, true);
  EXPECT_EQ(step.next.chosen.label, std::string(selected_char_width, 'X'));
  // The sentence gets the cut label as well, not the fifty characters on offer.
  EXPECT_EQ(step.effects, std::vector<ChoiceEffect>{enter(std::string(selected_char_width, 'X'))});
}

}  // namespace
