/*
 * Keeps the board's texts as the engine set them. set and text find a widget's string through
 * slot; a widget without one is ignored when set and reads as empty. on_screen adds the sign.
 */
#include "engine/view/shown.h"

#include "engine/system/text.h"

// Self is const or not, so one lookup serves both reading and writing; null means no kept text.
template <class Self>
auto ShownTexts::slot(Self& self, WidgetRef w) -> decltype(&self.sentence_) {
  auto index = static_cast<std::size_t>(w.index);
  bool in_row = w.index >= 0 && index < self.letter_row_.size();
  bool in_fields = w.index >= 0 && index < self.fields_.size();
  switch (w.kind) {
    case WidgetKind::single_button_label: return in_row ? &self.letter_row_[index] : nullptr;
    case WidgetKind::prediction_field: return in_fields ? &self.fields_[index] : nullptr;
    case WidgetKind::sentence_box: return &self.sentence_;
    default: return nullptr;
  }
}

void ShownTexts::set(WidgetRef w, const std::string& text) {
  std::string* kept = slot(*this, w);
  if (!kept) return;
  if (w.kind == WidgetKind::prediction_field) {
    *kept = first_characters(text, field_width);
  } else if (w.kind == WidgetKind::sentence_box) {
    *kept = first_characters(text, sentence_width);
    sentence_full_ = false;
  } else {
    *kept = text;
  }
}

void ShownTexts::set_sentence(const std::string& sentence, bool full) {
  set(widget::sentence, sentence);
  // Must follow set, which clears the flag.
  sentence_full_ = full;
}

const std::string& ShownTexts::text(WidgetRef w) const {
  const std::string* kept = slot(*this, w);
  return kept ? *kept : nothing_;
}

std::string ShownTexts::on_screen(WidgetRef w) const {
  if (w.kind == WidgetKind::sentence_box && sentence_full_) {
    // The sign takes 15 of the 314 characters, which leaves 299 for the sentence.
    return first_characters(std::string(full_sign) + sentence_, sentence_width);
  }
  return text(w);
}
