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

enum class Mode { words, spelling };

ChoiceEffect enter(std::string text) { return {Kind::enter, std::move(text), nullptr, {}, Colour::gray}; }
ChoiceEffect log_of(const char* format, std::string text) {
  return {Kind::log_line, std::move(text), format, {}, Colour::gray};
}
ChoiceEffect only(Kind kind) { return {kind, {}, nullptr, {}, Colour::gray}; }
ChoiceEffect paint(WidgetRef widget, Colour colour) { return {Kind::paint, {}, nullptr, widget, colour}; }

// What is on offer before the press.
struct Offer {
  Stage stage;
  // The letter item on offer, with its label (the letter stage).
  LetterItem letter = LetterItem::first;
  const char* label = "A";
  // The prediction row's item on offer and the text of its field.
  RowItem item = RowItem::prefix;
  const char* field = "";
  // The row lists the person's sentences.
  bool sentences = false;
};

ScanModel model_offering(const Offer& offer) {
  ScanModel m;
  m.stage = offer.stage;
  m.letter = offer.letter;
  if (offer.letter != LetterItem::back) {
    m.letters[static_cast<std::size_t>(offer.letter)] = letter_offer(offer.label, offer.letter);
  }
  m.row.on_offer = offer.item;
  std::size_t n = is_word(offer.item) ? static_cast<std::size_t>(field_of(offer.item)) : 0;
  m.row.fields[n] = offer.field;
  m.chosen.asks_for_sentences = offer.sentences;
  return m;
}

SentenceBuffer sentence_of(int entries) {
  SentenceBuffer sentence;
  for (int i = 0; i < entries; ++i) sentence.entries[static_cast<std::size_t>(i)] = "I";
  sentence.current_index = entries;
  return sentence;
}

struct Row {
  const char* name;
  Offer offer;
  SelectionKind pressed;
  Mode mode;
  // The entries the sentence holds before the press.
  int entries;
  Stage next_stage;
  std::vector<ChoiceEffect> effects;
};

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
    SCOPED_TRACE(r.name);
    ChoiceStep step =
        step_for_choice(model_offering(r.offer), sentence_of(r.entries), r.pressed, r.mode == Mode::spelling);
    EXPECT_EQ(step.next.stage, r.next_stage);
    EXPECT_EQ(step.effects, r.effects);
  }
}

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

TEST(ScanChoice, TheChosenLetterIsKeptCutToItsWidth) {
  std::string long_label(50, 'X');
  ChoiceStep step = step_for_choice(model_offering({Stage::letters, LetterItem::first, long_label.c_str()}),
                                    sentence_of(0), SelectionKind::letter, true);
  EXPECT_EQ(step.next.chosen.label, std::string(selected_char_width, 'X'));
  EXPECT_EQ(step.effects, std::vector<ChoiceEffect>{enter(std::string(selected_char_width, 'X'))});
}

}  // namespace
