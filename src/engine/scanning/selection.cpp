#include "engine/scanning/selection.h"

#include <string>
#include <vector>

#include "engine/logs/log_line.h"
#include "engine/scanning/board_parts.h"
#include "engine/scanning/next_row_stage.h"
#include "engine/scanning/scan_choice.h"
#include "engine/scanning/scan_step.h"
#include "engine/scanning/sentence.h"
#include "engine/system/text.h"

namespace {

void add_to_sentence(BoardParts& board, const std::string& text) {
  board.sentence.text_to_add = text.substr(0, entry_width);
  board.scan.word_entered = true;
  enter_into_sentence_box(board);
}

// A prediction field's text as a word, or as a recalled sentence when the
// row lists sentences (never the row of next words, which lists words).
void enter_field(BoardParts& board, int n) {
  std::string text = board.scan.row.fields[static_cast<std::size_t>(n)];
  std::string text_space = with_dashes(text.substr(0, entry_width));
  bool sentences = board.scan.row_lists_sentences();
  if (has_room_for(board, text)) board.tell_log_line(sentences ? recalled_line_format : word_line_format, text_space);
  add_to_sentence(board, text);
}

SelectionKind row_kind(const ScanModel& scan) {
  switch (scan.row.on_offer) {
    case RowItem::back: return SelectionKind::back;
    case RowItem::prefix: return SelectionKind::field0;
    case RowItem::more: return SelectionKind::more;
    default: return scan.row_lists_sentences() ? SelectionKind::recalled : SelectionKind::word;
  }
}

// The row of next words: a word is entered as a predicted word is, and
// DONE and ERASE follow; BACK leaves the row for the groups. In spell mode
// the word ends as a spelt word ends, with the blanks, so that the sentence
// and its log line read as the words written.
void next_row_chosen(BoardParts& board, SelectionKind chosen) {
  if (chosen != SelectionKind::word) {
    leave_next_row(board);
    return;
  }
  int entries = board.sentence.current_index;
  enter_field(board, field_of(board.scan.row.on_offer));
  bool spelling = board.config.spell_mode == 1;
  board.scan.next_row_blanks = false;
  if (spelling && board.sentence.current_index > entries) {
    board.sentence.text_to_add = blanks_label;
    enter_into_sentence_box(board);
    // A full sentence refuses the blanks after the word: ERASE then takes out
    // the word alone, as it went in.
    board.scan.next_row_blanks = board.sentence.current_index > entries + 1;
  }
  board.scan.stage = Stage::done_erase;
}

void erase(BoardParts& board) {
  board.scan.word_entered = false;
  {
    BoardLock lock(board.view());
    board.view().paint(widget::single(5), Colour::gray);
  }
  board.scan.erase_chosen = true;
  enter_into_sentence_box(board);
  // A word from the row of next words goes out with its blanks.
  if (board.scan.row.list == RowList::next_words && board.scan.next_row_blanks) enter_into_sentence_box(board);
}

// The finished sentence: logged when it has two or more entries, spoken,
// emptied; then the board waits for one more press before it goes on.
void done(BoardParts& board) {
  std::string shown;
  {
    BoardLock lock(board.view());
    board.view().paint(widget::single(4), Colour::green);
    // A finished sentence is no longer full: the field shows what is spoken.
    if (board.shown.sentence_full()) board.show_sentence(board.shown.text(widget::sentence), false);
  }
  board.scan.group.restart();
  shown = board.shown.text(widget::sentence);
  auto logged = finished_sentence_text(shown, logged_sentence_width);
  if (logged && board.sentence.current_index >= 2) board.tell_log_line(sentence_line_format, *logged);

  if (board.build().stereo_shift) {
    board.speech.shift_stereo("R");
  } else {
    board.speech.send_next_to_finished_sentence_script(true);
  }
  board.tell(BoardEventKind::sound_to_right);
  board.speech.read_out_sentence(shown);
  if (board.build().stereo_shift) board.speech.shift_stereo("L");
  board.tell(BoardEventKind::sound_to_left);

  for (int i = 0; i < board.sentence.current_index; ++i) board.sentence.entries[i].clear();
  board.sentence.current_index = 0;
  board.scan.word_entered = false;
  board.scan.done_chosen = true;
  board.scan.resume_stage = Stage::groups;

  board.input.wait_for_press();
  BoardLock lock(board.view());
  board.show_text(widget::sentence, "");
  clear_fields(board, 0, 4);
}

// The next stage, as the step after a choice decides it.
void choose_next_stage(BoardParts& board) {
  ScanStep step = step_after_choice(board.scan, board.config.spell_mode == 1);
  // The entry is told while the stage it was chosen in is still on.
  if (step.effects.enter_chosen_label) {
    board.sentence.text_to_add = board.scan.chosen.label;
    enter_into_sentence_box(board);
  }
  board.scan = std::move(step.next);
}

bool on_view(const ChoiceEffect& effect) {
  return effect.kind == ChoiceEffect::Kind::paint || effect.kind == ChoiceEffect::Kind::clear_fields;
}

// An effect on the view; the view's lock is held.
void show(BoardParts& board, const ChoiceEffect& effect) {
  if (effect.kind == ChoiceEffect::Kind::paint) {
    board.view().paint(effect.widget, effect.colour);
  } else {
    clear_fields(board, 0, 4);
  }
}

void carry_out(BoardParts& board, const ChoiceEffect& effect) {
  switch (effect.kind) {
    case ChoiceEffect::Kind::enter:
      board.sentence.text_to_add = effect.text;
      enter_into_sentence_box(board);
      break;
    case ChoiceEffect::Kind::log_line: board.tell_log_line(effect.format, effect.text); break;
    case ChoiceEffect::Kind::forget_entry: board.sentence.text_to_add.clear(); break;
    case ChoiceEffect::Kind::word_mode: board.config.spell_mode = 0; break;
    case ChoiceEffect::Kind::paint:
    case ChoiceEffect::Kind::clear_fields: break;
  }
}

// What a choice's step says the board does, in its order; the model is still
// the one the choice was made in. Effects on the view that follow each other
// share one hold of its lock.
void carry_out(BoardParts& board, const std::vector<ChoiceEffect>& effects) {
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
  board.events.tell({BoardEventKind::chosen, board.scan.stage, 0, chosen, &board.sentence});
  // The row of next words and DONE/ERASE still act on the board themselves:
  // there what an entry did decides the next, and DONE waits for a press.
  if (board.scan.stage == Stage::prediction_row && board.scan.row.list == RowList::next_words) {
    next_row_chosen(board, chosen);
    return;
  }
  if (board.scan.stage == Stage::done_erase) {
    if (chosen == SelectionKind::erase) {
      erase(board);
    } else {
      done(board);
    }
    choose_next_stage(board);
    return;
  }
  ChoiceStep step = step_for_choice(board.scan, board.sentence, chosen, board.config.spell_mode == 1);
  carry_out(board, step.effects);
  board.scan = std::move(step.next);
}
