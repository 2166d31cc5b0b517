// The engine's board, made of the board window's widgets.
#pragma once

// Lets the scanning engine reach the widgets, each access under the toolkit's
// global lock.
void install_gtk_board();
// From now on the engine's widget accesses do nothing: the window is going away.
void close_gtk_board();
