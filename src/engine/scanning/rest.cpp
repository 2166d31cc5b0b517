#include "engine/scanning/rest.h"

#include "engine/board/view.h"
#include "engine/journal/journal.h"
#include "engine/switch/input.h"

void rest_until_press(int highlighted) {
  std::string sentence;
  {
    BoardLock lock(board());
    board().paint(widget::group(highlighted), Colour::gray);
    sentence = board().text(widget::sentence);
    board().set_text(widget::sentence, resting_text);
  }
  journal_rest();
  wait_for_press();
  journal_wake();
  BoardLock lock(board());
  board().set_text(widget::sentence, sentence);
}
