/*
 * Swaps the resting text into the sentence field and puts the saved sentence back after a press.
 */
#include "engine/scanning/rest.h"

#include "engine/board/board.h"

void rest_until_press(Board& board, int highlighted) {
  std::string sentence;
  bool full = false;
  {
    BoardLock lock(board.view());
    board.view().paint(widget::group(highlighted), Colour::gray);
    sentence = board.shown.text(widget::sentence);
    full = board.shown.sentence_full();
    board.show_text(widget::sentence, resting_text);
  }
  journal_rest(board);
  // The lock's scope ends before this wait, which may be long.
  wait_for_press(board);
  journal_wake(board);
  BoardLock lock(board.view());
  board.show_sentence(sentence, full);
}
