// The one running board, for what the toolkit and the kernel call without a
// way to hand it over: the signal handlers and the toolkit's C callbacks.
#pragma once

class Board;

// Null until the board is made. Set once, when it is made (and by a
// benchmark that drives the handlers); never cleared, as the process ends
// with the board.
Board* running_board();
void set_running_board(Board* board);
