/*
 * Empties prediction fields on screen and in the scan model, and announces the offered item.
 */
#include "engine/scanning/board_parts.h"

#include "engine/scanning/offer.h"

void clear_fields(BoardParts& board, int from, int to) {
  for (int n = from; n <= to; ++n) board.show_field(n, "");
}

void BoardParts::tell_offered() const { events.tell({BoardEventKind::offered, scan.stage, position_on_offer(scan)}); }
