// The scan as a value: the stage, the items of its row as they were built
// when the stage was entered, the cursor on them, and what the last choices
// ask of the stages after them. The scanner draws the view from it and the
// selection handler reads the meaning of a choice from it, never from a text
// that the board shows.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/journal/format.h"
#include "engine/model/stage.h"
#include "engine/prediction/prediction.h"

// One item of the letter row: what its button shows and says, and what
// choosing it means.
struct LetterOffer {
  std::string label;
  SelectionKind kind = SelectionKind::letter;
  // A label that begins with a blank asks the prediction row for the
  // person's sentences instead of words.
  bool asks_for_sentences = false;
};

// The letter item that `label` makes at `position`: a '#' takes the prefix
// as a word, a blank first item is TEMP, "UNDO" second is UNDO.
LetterOffer letter_offer(const std::string& label, LetterItem position);
// The three letter items of a group: a '1' first, a '2' second and a '3'
// third (the built-in tenth group) stand for " TEMP", "UNDO" and the blanks.
std::array<LetterOffer, 3> letter_row_of(const std::string& group);

// The fixed items' labels.
inline constexpr const char* back_label = "BACK";
inline constexpr const char* more_label = "MORE";
inline constexpr const char* done_label = "DONE";
inline constexpr const char* erase_label = "ERASE";

inline constexpr unsigned group_count = 10;

// Where the group stage is. Each group takes two passes: one offers it, the
// next takes its highlight off and moves on.
struct GroupCursor {
  // The group offered and announced, 0 to 9.
  unsigned on_offer = 0;
  // The group button that carries the highlight. It follows `on_offer` on
  // every move; a jump (to the first group, after a rest, DONE or a kept
  // prefix) moves only `on_offer`, and the next move brings both together.
  int highlighted = 0;
  // The next group pass moves on instead of offering.
  bool move_next = false;

  // The next move goes to the first group.
  void restart() { on_offer = group_count - 1; }
  void move_on() {
    on_offer = (on_offer + 1) % group_count;
    highlighted = static_cast<int>(on_offer);
  }
  // Two groups before the one chosen.
  void step_back() {
    on_offer = (on_offer + group_count - 3) % group_count;
    highlighted = (highlighted + static_cast<int>(group_count) - 3) % static_cast<int>(group_count);
  }
};

// Which list the prediction row offers.
enum class RowList : unsigned char { page, next_words };

// The prediction row: BACK, the prefix, four words and MORE, of which the
// first `length` items are offered in turn.
struct PredictionRow {
  RowList list = RowList::page;
  RowItem on_offer = RowItem::prefix;
  // 2 to 7 items in the cycle.
  unsigned length = 7;
  // The row is entered from the letters: the first page is asked for.
  bool query_due = true;
  // What the fields show: the prefix in field 0, the words in fields 1 to 4.
  std::array<std::string, 5> fields;
  // Results of the query, and the 1-based one that the next page starts at.
  unsigned results = 0;
  unsigned next_result = 1;

  void move_on() { on_offer = static_cast<RowItem>((static_cast<unsigned>(on_offer) + 1) % length); }
  // The item `turn` places into the cycle.
  void go_to(unsigned turn) { on_offer = static_cast<RowItem>(turn % length); }
};

struct ScanModel {
  Stage stage = Stage::groups;
  // Stage::letters while a DONE/ERASE entered from the letters is under way,
  // else Stage::groups.
  Stage resume_stage = Stage::groups;
  GroupCursor group;
  // The letter row of the group offered last, and its item on offer.
  std::array<LetterOffer, 3> letters;
  LetterItem letter = LetterItem::first;
  PredictionRow row;
  DoneEraseItem done_erase = DoneEraseItem::done;

  // The letter item chosen last; its label is also the prefix that the
  // prediction row queries.
  LetterOffer chosen;
  // The first field's prefix is kept and extended with the letters chosen
  // after it; blanks written as '-'.
  bool extending_prefix = false;
  std::string kept_prefix;

  // The row of next words comes before the groups: at the start of a
  // sentence and after a word.
  bool next_row_due = true;
  // The word chosen from that row went in with the blanks after it (spell
  // mode, where the blanks end a word).
  bool next_row_blanks = false;

  // What the last choices ask of the stages after them; each is cleared
  // where it has been acted on.
  bool word_entered = false;
  bool page_turn_due = false;
  bool row_back_chosen = false;
  // The letter-row BACK: the next group pass steps back.
  bool letter_back_chosen = false;
  bool done_chosen = false;
  bool erase_chosen = false;

  const LetterOffer& letter_on_offer() const;
  bool row_lists_sentences() const { return row.list == RowList::page && chosen.asks_for_sentences; }
};

// Widths of the prefix buffers. A prefix never grows beyond the query's width,
// so every copy between them fits.
inline constexpr std::size_t selected_char_width = 36;

// The prefix that the prediction row asks for once a letter item has been
// chosen. A label that begins with a blank asks for the user's sentences and
// drops the kept prefix; while a kept prefix is being extended, the chosen
// label is added to it, unless the prefix would grow longer than a query can
// be. The chosen label becomes what the first prediction field shows.
std::string take_query_prefix(ScanModel& s);
