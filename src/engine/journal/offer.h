// What the scan has on offer, read from the scan state: the item's place in
// its stage, and what choosing it means.
#pragma once

#include "engine/journal/format.h"

class Board;

// Stage 1: the group (0 to 9); 2: the letter item (0 to 3, 3 is BACK); 3: the
// prediction-row item (0 BACK, 1 field 0, 2 to 5 the words, 6 MORE); 4: 0 DONE,
// 1 ERASE.
int position_on_offer(const Board& board);

// The kind of the selection that the selection handler is about to make.
// Reads the letter item's label from the board.
SelectionKind selection_on_offer(Board& board);
