/*
 * Saves the sentence field's text and full sign, shows the resting text in their place, blocks
 * until a press and then puts both back.
 */
#include "engine/scanning/rest.h"

#include "engine/scanning/board_parts.h"

void rest_until_press(BoardParts& board, int highlighted) {
  std::string sentence;
  bool full = false;
  {
    BoardLock lock(board.view());
    board.view().paint(widget::group(highlighted), Colour::gray);
    // Must be read before show_text overwrites the field.
    sentence = board.shown.text(widget::sentence);
    full = board.shown.sentence_full();
    board.show_text(widget::sentence, resting_text);
    board.view().set_resting(true);
  }
  board.tell(BoardEventKind::rest);
  // Waits without the lock, so the view is not held for the whole rest.
  board.input.wait_for_press();
  board.tell(BoardEventKind::wake);
  BoardLock lock(board.view());
  board.view().set_resting(false);
  board.show_sentence(sentence, full);
}
