/*
 * Works out where the scan goes next without touching the board: each function changes its own
 * copy of the model and returns it, with flags where the board has work to do. The functions are
 * linked through the model. A letter-row BACK that passes unpressed leaves `resume_stage` at the
 * letters, and the DONE/ERASE step reads it to return there.
 */
#include "engine/scanning/scan_step.h"

namespace {

constexpr unsigned first_word_item = static_cast<unsigned>(RowItem::word1);

}  // namespace

ScanStep step_after_choice(ScanModel model, bool spelling) {
  ScanStep step{std::move(model), {}};
  ScanModel& m = step.next;
  if (m.word_entered) {
    m.stage = Stage::done_erase;
  } else if (m.page_turn_due) {
    m.stage = Stage::prediction_row;
  } else if (m.row_back_chosen) {
    m.stage = Stage::letters;
  } else if (m.letter_back_chosen) {
    m.stage = Stage::groups;
  } else if (spelling && m.stage == Stage::groups) {
    m.stage = Stage::letters;
  } else if (spelling && m.stage == Stage::letters) {
    // In spell mode the chosen label is an entry of its own.
    step.effects.enter_chosen_label = true;
    m.stage = Stage::done_erase;
  } else if (!spelling) {
    m.stage = stage_after(m.stage);
  } else if (m.done_chosen) {
    // Only spell mode gets this far, as the branch above takes what is left of word mode.
    m.stage = Stage::groups;
  }
  return step;
}

ScanModel step_after_letter(ScanModel model, LetterItem offered) {
  // A pressed BACK has had its stage set by the choice, which must not be overwritten here.
  if (offered == LetterItem::back && !model.letter_back_chosen) {
    model.resume_stage = Stage::letters;
    model.stage = Stage::done_erase;
  }
  // The mask wraps the four items: 3 + 1 = 4, and 4 & 3 = 0.
  model.letter = static_cast<LetterItem>((static_cast<unsigned>(model.letter) + 1) & 3);
  model.row.query_due = true;
  model.row.on_offer = RowItem::prefix;
  model.row.next_result = 1;
  // BACK, the prefix, four words and MORE; the prediction pass cuts this to results + 2 when one
  // page holds them all.
  model.row.length = 7;
  return model;
}

ScanStep step_after_done_erase(ScanModel model, bool spelling, bool at_word_start) {
  ScanStep step{std::move(model), {}};
  ScanModel& m = step.next;
  bool erase_chosen = m.erase_chosen;
  // Read before the next line resets the list, which would hide that ERASE followed the next-words
  // row.
  bool after_next_row = m.row.list == RowList::next_words;
  m.row.list = RowList::page;
  if (erase_chosen && after_next_row) {
    // Back to the row's first word, as it was shown.
    m.row.list = RowList::next_words;
    m.stage = Stage::prediction_row;
    m.row.query_due = false;
    m.row.go_to(first_word_item);
  } else if (!erase_chosen && m.resume_stage == Stage::letters) {
    step.effects.grey_erase = true;
    m.resume_stage = Stage::groups;
    m.stage = Stage::letters;
  } else if (!erase_chosen) {
    step.effects.clear_fields = true;
    m.stage = Stage::groups;
    m.extending_prefix = false;
    m.kept_prefix.clear();
    // The next pass over the groups sees this flag and starts the next-words row first.
    if (at_word_start) m.next_row_due = true;
  } else if (spelling) {
    m.stage = Stage::letters;
  } else if (m.resume_stage == Stage::letters) {
    m.stage = Stage::letters;
    step.effects.grey_erase = true;
  } else {
    m.stage = m.chosen.kind == SelectionKind::hash ? Stage::groups : Stage::prediction_row;
  }
  m.erase_chosen = false;
  return step;
}
