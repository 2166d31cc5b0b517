#include "engine/scanning/scan_choice.h"

#include <algorithm>
#include <utility>

#include "engine/logs/log_line.h"
#include "engine/scanning/scan_step.h"
#include "engine/scanning/sentence.h"
#include "engine/system/text.h"

namespace {

using Kind = ChoiceEffect::Kind;

ChoiceEffect effect(Kind kind, std::string text = {}, const char* format = nullptr) {
  return {kind, std::move(text), format, {}, Colour::gray};
}

ChoiceEffect paint(WidgetRef widget, Colour colour) { return {Kind::paint, {}, nullptr, widget, colour}; }

void enter_word(ChoiceStep& step, const std::string& text) {
  step.effects.push_back(effect(Kind::enter, text.substr(0, entry_width)));
  step.next.word_entered = true;
}

void log_line(ChoiceStep& step, const char* format, std::string text) {
  step.effects.push_back(effect(Kind::log_line, std::move(text), format));
}

// '#': the prefix in the first prediction field becomes a word of its own.
void enter_first_field(ChoiceStep& step, const SentenceBuffer& sentence) {
  std::string text = step.next.row.fields[0];
  std::string text_space = with_dashes(text.substr(0, entry_width));
  // A word that the full sentence refuses was never written: its line would
  // feed the predictions with it.
  if (!text_space.empty() && has_room_for(sentence, text)) log_line(step, word_line_format, text_space);
  enter_word(step, text);
}

// A prediction field's text as a word, or as a recalled sentence when the
// row lists sentences.
void enter_field(ChoiceStep& step, const SentenceBuffer& sentence, int n) {
  std::string text = step.next.row.fields[static_cast<std::size_t>(n)];
  std::string text_space = with_dashes(text.substr(0, entry_width));
  bool sentences = step.next.row_lists_sentences();
  if (has_room_for(sentence, text)) log_line(step, sentences ? recalled_line_format : word_line_format, text_space);
  enter_word(step, text);
}

// UNDO abandons the word being built; the sentence stays as it is.
void undo(ChoiceStep& step) {
  ScanModel& m = step.next;
  step.effects.push_back(paint(widget::single(1), Colour::gray));
  step.effects.push_back(effect(Kind::forget_entry));
  m.extending_prefix = false;
  m.kept_prefix.clear();
  step.effects.push_back(effect(Kind::clear_fields));
  for (std::string& field : m.row.fields) field.clear();
  step.effects.push_back(paint(widget::field(0), Colour::yellow));
  m.stage = Stage::done_erase;
}

void letter_chosen(ChoiceStep& step, const SentenceBuffer& sentence, SelectionKind chosen, bool& spelling) {
  ScanModel& m = step.next;
  m.chosen = m.letter_on_offer();
  m.chosen.label.resize(std::min(m.chosen.label.size(), selected_char_width));
  switch (chosen) {
    case SelectionKind::hash: enter_first_field(step, sentence); break;
    case SelectionKind::temp:
      step.effects.push_back(effect(Kind::word_mode));
      spelling = false;
      break;
    case SelectionKind::undo: undo(step); break;
    case SelectionKind::back: m.letter_back_chosen = true; break;
    default: break;
  }
}

// DONE: the finished sentence is shown whole, logged when it has two or more
// entries, spoken and emptied; then the board waits for one more press before
// it goes on. What is logged and spoken is the sentence field's text.
void done(ChoiceStep& step, const SentenceBuffer& sentence) {
  ScanModel& m = step.next;
  step.effects.push_back(paint(widget::single(4), Colour::green));
  step.effects.push_back(effect(Kind::unfull_sign));
  m.group.restart();
  if (sentence.current_index >= 2) step.effects.push_back(effect(Kind::log_sentence));
  step.effects.push_back(effect(Kind::speak_sentence));
  step.effects.push_back(effect(Kind::clear_sentence));
  m.word_entered = false;
  m.done_chosen = true;
  m.resume_stage = Stage::groups;
  step.effects.push_back(effect(Kind::wait_for_press));
  step.effects.push_back(effect(Kind::empty_sentence_field));
  step.effects.push_back(effect(Kind::clear_fields));
}

// ERASE takes out the last entry; a word from the row of next words goes out
// with its blanks.
void erase(ChoiceStep& step) {
  ScanModel& m = step.next;
  m.word_entered = false;
  step.effects.push_back(paint(widget::single(5), Colour::gray));
  m.erase_chosen = true;
  step.effects.push_back(effect(Kind::erase_entry));
  if (m.row.list == RowList::next_words && m.next_row_blanks) step.effects.push_back(effect(Kind::erase_entry));
}

// The sentence as it is once `text` is entered: an entry it has no room for
// is refused.
SentenceBuffer after_entry(SentenceBuffer sentence, const std::string& text) {
  if (has_room_for(sentence, text)) {
    sentence.entries[static_cast<std::size_t>(sentence.current_index++)] = text.substr(0, entry_width);
  }
  return sentence;
}

// The row of next words: a word is entered as a predicted word is, and
// DONE and ERASE follow; BACK leaves the row for the groups. In spell mode
// the word ends as a spelt word ends, with the blanks, so that the sentence
// and its log line read as the words written. No step after the choice
// follows: the row decides the next stage itself.
ChoiceStep next_row_chosen(ScanModel model, const SentenceBuffer& sentence, SelectionKind chosen, bool spelling) {
  ChoiceStep step{std::move(model), {}};
  ScanModel& m = step.next;
  if (chosen != SelectionKind::word) {
    m.row.list = RowList::page;
    m.stage = Stage::groups;
    step.effects.push_back(effect(Kind::clear_fields));
    step.effects.push_back(paint(widget::back, Colour::gray));
    return step;
  }
  int n = field_of(m.row.on_offer);
  SentenceBuffer with_word = after_entry(sentence, m.row.fields[static_cast<std::size_t>(n)]);
  enter_field(step, sentence, n);
  m.next_row_blanks = false;
  if (spelling && with_word.current_index > sentence.current_index) {
    step.effects.push_back(effect(Kind::enter, blanks_label));
    // A full sentence refuses the blanks after the word: ERASE then takes out
    // the word alone, as it went in.
    m.next_row_blanks = has_room_for(with_word, blanks_label);
  }
  m.stage = Stage::done_erase;
  return step;
}

void prediction_chosen(ChoiceStep& step, const SentenceBuffer& sentence, SelectionKind chosen) {
  ScanModel& m = step.next;
  switch (chosen) {
    case SelectionKind::back: m.row_back_chosen = true; break;
    case SelectionKind::word:
    case SelectionKind::recalled: enter_field(step, sentence, field_of(m.row.on_offer)); break;
    case SelectionKind::more: m.page_turn_due = true; break;
    default: break;
  }
}

}  // namespace

ChoiceStep step_for_choice(ScanModel model, const SentenceBuffer& sentence, SelectionKind chosen, bool spelling) {
  if (model.stage == Stage::prediction_row && model.row.list == RowList::next_words) {
    return next_row_chosen(std::move(model), sentence, chosen, spelling);
  }
  ChoiceStep step{std::move(model), {}};
  switch (step.next.stage) {
    case Stage::letters: letter_chosen(step, sentence, chosen, spelling); break;
    case Stage::prediction_row: prediction_chosen(step, sentence, chosen); break;
    case Stage::done_erase:
      if (chosen == SelectionKind::erase) {
        erase(step);
      } else {
        done(step, sentence);
      }
      break;
    case Stage::groups:
    case Stage::prefix_kept: break;
  }
  ScanStep after = step_after_choice(std::move(step.next), spelling);
  step.next = std::move(after.next);
  // The entry is told while the stage it was chosen in is still on.
  if (after.effects.enter_chosen_label) step.effects.push_back(effect(Kind::enter, step.next.chosen.label));
  return step;
}
