// Text that grows with the board: for a person with low vision, the board's
// labels, fields and pictures are drawn larger as its window is made larger
// (maximised, full screen), instead of only the buttons growing around
// fixed text.
#pragma once

#include <gtk/gtk.h>

// The size of the board's own text (kivo_font), at which everything fits the
// board at its smallest.
inline constexpr int own_text_points = 14;

// From now on `window`'s text is at least `points` points and grows in step
// with the window, its pictures with it. Call once, after the window's
// widgets are made with the board's own text and before it is shown.
void grow_text_with_window(GtkWidget* window, int points);

// The font size for a window now of size `now` whose smallest size, where
// the board's own text fits, is `base` (both width by height): the own size
// grown in step with the side that grew least, and never less than `points`.
int grown_points(int points, GdkRectangle base, GdkRectangle now);
