/*
 * Keeps a pointer to the current board; set_board() must run before board() dereferences it.
 */
#include "board.h"

namespace {
Board* current = nullptr;
}

Board& board() { return *current; }

void set_board(Board* b) { current = b; }
