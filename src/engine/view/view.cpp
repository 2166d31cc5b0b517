/*
 * Greys prediction fields, both ends included; none when `from` exceeds `to`.
 */
#include "engine/view/view.h"

void grey_fields(BoardView& view, int from, int to) {
  for (int n = from; n <= to; ++n) view.paint(widget::field(n), Colour::gray);
}
