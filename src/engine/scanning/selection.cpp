/*
 * Turns a press into what the board does. The stage and its item give the kind of choice,
 * `step_for_choice` answers with a list of effects and the next model, and the effects are carried
 * out in order before that model is stored. Effects on the view run under its lock; the others run
 * outside it, and `change_sentence`, which some of them call, takes the lock itself.
 */
#include "engine/scanning/selection.h"

#include <string>
#include <vector>

#include "engine/logs/log_line.h"
#include "engine/scanning/board_parts.h"
#include "engine/scanning/scan_choice.h"
#include "engine/scanning/sentence.h"

namespace {

SelectionKind row_kind(const ScanModel& scan) {
  switch (scan.row.on_offer) {
    case RowItem::back: return SelectionKind::back;
    case RowItem::prefix: return SelectionKind::field0;
    case RowItem::more: return SelectionKind::more;
    // The word positions serve two lists, so the same item is a recalled sentence or a word
    // depending on what the row holds.
    default: return scan.row_lists_sentences() ? SelectionKind::recalled : SelectionKind::word;
  }
}

bool on_view(const ChoiceEffect& effect) {
  switch (effect.kind) {
    case ChoiceEffect::Kind::paint:
    case ChoiceEffect::Kind::clear_fields:
    case ChoiceEffect::Kind::unfull_sign:
    case ChoiceEffect::Kind::empty_sentence_field: return true;
    default: return false;
  }
}

// An effect on the view; the view's lock is held.
void show(BoardParts& board, const ChoiceEffect& effect) {
  switch (effect.kind) {
    case ChoiceEffect::Kind::paint: board.view().paint(effect.widget, effect.colour); break;
    case ChoiceEffect::Kind::unfull_sign:
      // A finished sentence is no longer full: the field shows what is spoken.
      if (board.shown.sentence_full()) board.show_sentence(board.shown.text(widget::sentence), false);
      break;
    case ChoiceEffect::Kind::empty_sentence_field: board.show_text(widget::sentence, ""); break;
    // Stands for `clear_fields`, the one kind `on_view` lets through without a case above. Another
    // kind added there but not here would empty fields 0 to 4.
    default: clear_fields(board, 0, 4); break;
  }
}

void log_finished_sentence(BoardParts& board) {
  // The text is taken from the field as shown, not from the entries; if nothing comes back, no
  // line is logged.
  auto logged = finished_sentence_text(board.shown.text(widget::sentence), logged_sentence_width);
  if (logged) board.tell_log_line(sentence_line_format, *logged);
}

// The sentence goes to the right, is read out, and the sound comes back.
void speak_sentence(BoardParts& board) {
  // With `stereo_shift` the sound is moved before the read-out and moved back after it; otherwise
  // the speech is told beforehand where the next text goes. Both events are told either way.
  if (board.build().stereo_shift) {
    board.speech.shift_stereo("R");
  } else {
    board.speech.send_next_to_finished_sentence_script(true);
  }
  board.tell(BoardEventKind::sound_to_right);
  board.speech.read_out_sentence(board.shown.text(widget::sentence));
  if (board.build().stereo_shift) board.speech.shift_stereo("L");
  board.tell(BoardEventKind::sound_to_left);
}

void clear_sentence(SentenceBuffer& sentence) {
  // Only entries below `current_index` are in use: at 3, entries 0 to 2 are emptied and the next
  // add goes to entry 0. The field on the board is left to an effect of its own.
  for (int i = 0; i < sentence.current_index; ++i) sentence.entries[static_cast<std::size_t>(i)].clear();
  sentence.current_index = 0;
}

void carry_out(BoardParts& board, const ChoiceEffect& effect) {
  switch (effect.kind) {
    case ChoiceEffect::Kind::enter:
      // `change_sentence` takes its entry from `text_to_add`, so this has to be set first.
      board.sentence.text_to_add = effect.text;
      change_sentence(board, SentenceChange::add);
      break;
    case ChoiceEffect::Kind::log_line: board.tell_log_line(effect.format, effect.text); break;
    case ChoiceEffect::Kind::forget_entry: board.sentence.text_to_add.clear(); break;
    // Changes the mode for later choices; the step being carried out was already worked out in the
    // old one.
    case ChoiceEffect::Kind::word_mode: board.config.spell_mode = 0; break;
    case ChoiceEffect::Kind::erase_entry: change_sentence(board, SentenceChange::erase); break;
    case ChoiceEffect::Kind::log_sentence: log_finished_sentence(board); break;
    case ChoiceEffect::Kind::speak_sentence: speak_sentence(board); break;
    case ChoiceEffect::Kind::clear_sentence: clear_sentence(board.sentence); break;
    case ChoiceEffect::Kind::wait_for_press: board.input.wait_for_press(); break;
    // `on_view` sends these kinds to `show`, so they need nothing here.
    case ChoiceEffect::Kind::paint:
    case ChoiceEffect::Kind::clear_fields:
    case ChoiceEffect::Kind::unfull_sign:
    case ChoiceEffect::Kind::empty_sentence_field: break;
  }
}

// What a choice's step says the board does, in its order; the model is still
// the one the choice was made in. Effects on the view that follow each other
// share one hold of its lock.
void carry_out(BoardParts& board, const std::vector<ChoiceEffect>& effects) {
  // For paint, clear_fields, enter, paint, the first two share one hold of the lock, enter runs
  // with it released, and the last paint takes it again.
  for (std::size_t i = 0; i < effects.size();) {
    if (!on_view(effects[i])) {
      carry_out(board, effects[i++]);
      continue;
    }
    BoardLock lock(board.view());
    for (; i < effects.size() && on_view(effects[i]); ++i) show(board, effects[i]);
  }
}

}  // namespace

SelectionKind selection_on_offer(const BoardParts& board) {
  const ScanModel& scan = board.scan;
  switch (scan.stage) {
    case Stage::groups: return SelectionKind::group;
    case Stage::letters: return scan.letter_on_offer().kind;
    case Stage::prediction_row: return row_kind(scan);
    case Stage::done_erase: return scan.done_erase == DoneEraseItem::erase ? SelectionKind::erase : SelectionKind::done;
    case Stage::prefix_kept: return SelectionKind::field0;
  }
  return SelectionKind::field0;
}

void choose_item_on_offer(BoardParts& board) {
  SelectionKind chosen = selection_on_offer(board);
  // Told before any effect runs, so listeners get the stage and the sentence as they were at the
  // press.
  board.events.tell({BoardEventKind::chosen, board.scan.stage, 0, chosen, &board.sentence});
  ChoiceStep step = step_for_choice(board.scan, board.sentence, chosen, board.config.spell_mode == 1);
  carry_out(board, step.effects);
  // Stored last: `change_sentence` reports `board.scan.stage` in its event, and that must still be
  // the stage of the choice.
  board.scan = std::move(step.next);
}
