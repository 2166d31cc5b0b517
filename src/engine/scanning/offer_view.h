// The view of the item on offer, drawn from the scan model: the colours the
// row takes while the item is on offer, and what the item says.
#pragma once

#include <string>
#include <vector>

#include "engine/model/stage.h"
#include "engine/scanning/scan_model.h"
#include "engine/view/view.h"

struct Paint {
  WidgetRef widget;
  Colour colour;
  bool operator==(const Paint&) const = default;
};
// Painted in order, under one hold of the lock.
using Paints = std::vector<Paint>;

// The letter row with `item` on offer: it red, the item before it idle.
Paints letter_item_paints(LetterItem item);
// DONE or ERASE on offer, the other idle.
Paints done_erase_item_paints(DoneEraseItem item);
// The prediction row idle, the first field in its own colour.
Paints idle_row_paints();
// The prediction row with `item` on offer: it red, the rest of the row idle.
Paints row_item_paints(RowItem item);
// The row of next words with `item` (a word or BACK) on offer.
Paints next_row_item_paints(RowItem item);
// What `item` of the row says: its label, or its field's text with dashes.
std::string row_item_spoken(const PredictionRow& row, RowItem item);

void paint_all(BoardView& view, const Paints& paints);
