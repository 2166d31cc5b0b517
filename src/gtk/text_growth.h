// Text that grows with the board: for a person with low vision, the board's
// labels, fields and pictures are drawn larger as its window is made larger
// (maximised, full screen), instead of only the buttons growing around
// fixed text.
#pragma once

#include <gtk/gtk.h>

// From now on `window`'s text is `points` points at the window's smallest
// size and grows in step with the window, its pictures with it. Call once,
// after the window's widgets are made.
void grow_text_with_window(GtkWidget* window, int points);

// The font size for `points` at the smallest size `base` of a window now of
// size `now` (both width by height): in step with the side that grew least,
// never smaller than `points`.
int grown_points(int points, GdkRectangle base, GdkRectangle now);
