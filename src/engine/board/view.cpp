/*
 * Keeps one current board; set_board() must run before board() or the field helpers, whose ranges
 * include both ends.
 */
#include "engine/board/view.h"

namespace {
Board* current = nullptr;
}

Board& board() { return *current; }

void set_board(Board* b) { current = b; }

void grey_fields(int from, int to) {
  for (int n = from; n <= to; ++n) board().paint(widget::field(n), Colour::gray);
}

void clear_fields(int from, int to) {
  for (int n = from; n <= to; ++n) board().set_text(widget::field(n), "");
}
