// What the board shows, as the engine last set it: the engine keeps its own
// model of the texts on the board, so that it never reads a widget back to
// learn what it chose or what it is to speak.
#pragma once

#include <array>
#include <string>

#include "engine/view/view.h"

class ShownTexts {
 public:
  // A field keeps at most its width, counted in characters as the window's
  // entries count them. Any text set into the sentence field takes the place
  // of the sign that the sentence is full.
  void set(WidgetRef w, const std::string& text);
  // The sentence field shows `sentence`, and when `full` the sign that it can
  // take no more; the sign is shown, never part of the field's text.
  void set_sentence(const std::string& sentence, bool full);

  // The text of a label or field; the empty text for any other widget. For
  // the sentence field, the sentence without the sign: what DONE speaks and
  // logs.
  const std::string& text(WidgetRef w) const;
  // Whether the sentence field shows the sign that the sentence is full.
  bool sentence_full() const { return sentence_full_; }
  // What the widget shows: its text, and in the sentence field the sign
  // before it while the sentence is full; never more than the field's width.
  std::string on_screen(WidgetRef w) const;

 private:
  template <class Self>
  static auto slot(Self& self, WidgetRef w) -> decltype(&self.sentence_);

  // As the board window starts: three blank letters, BACK, DONE and ERASE,
  // empty prediction fields and a blank sentence field.
  std::array<std::string, 6> letter_row_{" ", " ", " ", "BACK", "DONE", "ERASE"};
  std::array<std::string, 5> fields_{};
  std::string sentence_ = " ";
  bool sentence_full_ = false;
  const std::string nothing_;
};
