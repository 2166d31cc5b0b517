// The selection handler: what a press on the item on offer does.
#pragma once

struct BoardParts;

#include "engine/journal/format.h"

// What choosing the item on offer means, from the stage, the item and what
// the board shows on it.
SelectionKind selection_on_offer(const BoardParts& board);

// Carries out the choice of the item on offer (the journal records the
// decision) and sets the next stage.
void choose_item_on_offer(BoardParts& board);
