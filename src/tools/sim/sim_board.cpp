/*
 * Remembers and counts red paints; other colours change nothing here.
 */
#include "tools/sim/sim_board.h"

void SimBoard::paint(WidgetRef w, Colour c) {
  if (c != Colour::red) return;
  on_offer_ = w;
  ++offer_count_;
}
