// What the board shows, as the engine last set it: the engine keeps its own
// model of the texts on the board, so that it never reads a widget back to
// learn what it chose or what it is to speak.
#pragma once

#include <array>
#include <string>

#include "engine/board/view.h"

class ShownTexts {
 public:
  // A field keeps at most its width, counted in characters as the window's
  // entries count them.
  void set(WidgetRef w, const std::string& text);
  // The text of a label or field; the empty text for any other widget.
  const std::string& text(WidgetRef w) const;

 private:
  template <class Self>
  static auto slot(Self& self, WidgetRef w) -> decltype(&self.sentence_);

  // As the board window starts: three blank letters, BACK, DONE and ERASE,
  // empty prediction fields and a blank sentence field.
  std::array<std::string, 6> letter_row_{" ", " ", " ", "BACK", "DONE", "ERASE"};
  std::array<std::string, 5> fields_{};
  std::string sentence_ = " ";
  const std::string nothing_;
};
