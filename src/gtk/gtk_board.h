// The engine's board, made of the board window's widgets.
#pragma once

class BoardView;

// The board window's widgets as the engine's view, each access under the
// toolkit's global lock.
BoardView& gtk_board_view();
// From now on the engine's widget accesses do nothing: the window is going away.
void close_gtk_board();
