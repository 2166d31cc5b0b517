/*
 * Passes on a due change in the switch's reach, altering the sentence field under the view's lock
 * and speaking once it is released.
 */
#include "engine/scanning/switch_reach_notice.h"

#include "engine/scanning/board_parts.h"

void tell_switch_reach(BoardParts& board) {
  SwitchReach& reach = board.input.reach();
  if (!reach.due()) return;
  SwitchReach::Step step = reach.take();
  {
    BoardLock lock(board.view());
    // Comes before the keep below, so that a step doing both keeps the sentence and not the
    // earlier notice.
    if (step.withdraw) board.show_sentence(reach.kept_sentence, reach.kept_full);
    if (step.tell) {
      if (step.keep) {
        reach.kept_sentence = board.shown.text(widget::sentence);
        reach.kept_full = board.shown.sentence_full();
      }
      board.show_text(widget::sentence, switch_block_notice(step.block));
    }
  }
  if (step.tell) board.speech.say_word(switch_lost_words.c_str());
  if (step.again) board.speech.say_word(switch_back_words.c_str());
}
