/*
 * Offers the row of next words in the prediction row's fields, one item a pass. start_next_row
 * asks the prediction for words, fills the fields and sets the stage; next_row_pass then
 * highlights and speaks the item on offer and waits one dwell for a press. When BACK passes
 * without a press, leave_next_row hands over to the groups.
 */
#include "engine/scanning/next_row_stage.h"

#include <string>
#include <vector>

#include "engine/scanning/board_parts.h"
#include "engine/scanning/next_row.h"
#include "engine/scanning/offer_view.h"
#include "engine/scanning/selection.h"
#include "engine/system/text.h"

namespace {

constexpr int groups = 10;
constexpr int fields = 5;
constexpr unsigned first_word_item = static_cast<unsigned>(RowItem::word1);

}  // namespace

bool start_next_row(BoardParts& board) {
  // Cleared before the early returns, so that a row with nothing to offer is not tried again until
  // the flag is set anew.
  board.scan.next_row_due = false;
  if (board.config.next_words <= 0) return false;
  bool spelling = board.config.spell_mode == 1;
  // In context, the word before the previous one counts too (in word mode,
  // where the entries are words).
  std::string before = board.config.words_in_context && !spelling ? word_before_previous(board.sentence) : "";
  std::vector<std::string> words =
      board.prediction.next_row_words(board.dir_name, previous_word(board.sentence, spelling),
                                      static_cast<std::size_t>(board.config.next_words), before);
  if (words.empty()) return false;
  {
    BoardLock lock(board.view());
    for (int i = 0; i < groups; ++i) board.view().paint(widget::group(i), Colour::gray);
    for (int i = 0; i < 6; ++i) board.view().paint(widget::single(i), Colour::gray);
    board.show_field(0, "");
    for (int n = 1; n < fields; ++n) {
      // Word n - 1 goes into field n; with two words, fields 3 and 4 are emptied, so no text of an
      // earlier page stays there.
      board.show_field(n, static_cast<std::size_t>(n) <= words.size() ? words[static_cast<std::size_t>(n) - 1] : "");
    }
  }
  PredictionRow& row = board.scan.row;
  // step_for_choice tells this row from a page of predictions by this value, since both run in the
  // same stage.
  row.list = RowList::next_words;
  board.scan.stage = Stage::prediction_row;
  // The words, then BACK; the first field, which holds no prefix here, is
  // never reached.
  row.length = static_cast<unsigned>(words.size()) + first_word_item;
  row.query_due = false;
  // With three words the length is 5 and the cycle runs 2, 3, 4 and then 0, which is BACK.
  row.go_to(first_word_item);
  return true;
}

void next_row_pass(BoardParts& board) {
  RowItem item = board.scan.row.on_offer;
  {
    // The lock covers the painting alone; speaking and the wait for a press come after it is
    // released.
    BoardLock lock(board.view());
    paint_all(board.view(), next_row_item_paints(item));
  }
  std::string spoken = is_word(item) ? row_item_spoken(board.scan.row, item) : back_label;
  board.tell_offered();
  board.speech.read_out(spoken);
  if (board.input.wait_one_dwell()) {
    choose_item_on_offer(board);
  } else if (item == RowItem::back) {
    // The row has been offered once through.
    leave_next_row(board);
  }
  // After BACK this moves the cursor from 0 to 1, the prefix.
  board.scan.row.move_on();
}

void leave_next_row(BoardParts& board) {
  // Without this, a later choice in the prediction row would be handled as one of next words.
  board.scan.row.list = RowList::page;
  board.scan.stage = Stage::groups;
  BoardLock lock(board.view());
  clear_fields(board, 0, 4);
  board.view().paint(widget::back, Colour::gray);
}
