#include "engine/scanning/board_parts.h"

void clear_fields(BoardParts& board, int from, int to) {
  for (int n = from; n <= to; ++n) board.show_text(widget::field(n), "");
}
