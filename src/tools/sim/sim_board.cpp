#include "tools/sim/sim_board.h"

SimBoard::SimBoard() {
  // The fixed texts that the board window gives its letter row.
  static const char* const row[6] = {" ", " ", " ", "BACK", "DONE", "ERASE"};
  for (int i = 0; i < 6; ++i) texts_[key(widget::single_label(i))] = row[i];
}

void SimBoard::paint(WidgetRef w, Colour c) {
  if (c != Colour::red) return;
  on_offer_ = w;
  ++offer_count_;
}

void SimBoard::set_text(WidgetRef w, const std::string& text) {
  // The fields keep what the window's entries keep.
  if (w.kind == WidgetKind::entry_label) {
    texts_[key(w)] = text.substr(0, field_width);
  } else if (w.kind == WidgetKind::sentence_box) {
    texts_[key(w)] = text.substr(0, sentence_width);
  } else {
    texts_[key(w)] = text;
  }
}

std::string SimBoard::text(WidgetRef w) const {
  auto it = texts_.find(key(w));
  return it == texts_.end() ? std::string() : it->second;
}
