// The selection handler: what a press on the item on offer does.
#pragma once

class Board;

// Carries out the choice of the item on offer and sets the next stage.
void callback(Board& board);
