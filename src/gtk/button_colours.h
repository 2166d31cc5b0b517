// The background colour of the board's buttons, changed for the cost of a
// redraw.
#pragma once

#include <gtk/gtk.h>

#include <vector>

// gtk_widget_modify_bg makes the toolkit work out a new style from its
// resource files, realise it (colours, graphics contexts) and then lay the
// whole window out again: about 0.1 ms on the scanning thread, and a relayout
// on the toolkit's thread, twice an item. The scan only ever moves a button
// between a few colours. So the style of each button in each colour is made
// once, by the toolkit itself, and kept realised; a later change of colour
// puts that style in place and redraws the button, which is all that such a
// change needs (the size of a button does not depend on its colour).
//
// Used under the toolkit's global lock only.
class ButtonColours {
 public:
  ButtonColours() = default;
  ButtonColours(const ButtonColours&) = delete;
  ButtonColours& operator=(const ButtonColours&) = delete;

  // Gives `button` the background `colour` in its normal state.
  void set(GtkWidget* button, const GdkColor& colour);

 private:
  struct Kept {
    GtkWidget* button;
    GdkColor colour;
    GtkStyle* style;  // realised for the button's window; one reference ours
  };

  GtkStyle* kept(GtkWidget* button, const GdkColor& colour) const;
  void make(GtkWidget* button, const GdkColor& colour);
  static void put_in_place(GtkWidget* button, GtkStyle* style);
  // A style that the toolkit gives a button of its own accord (a new theme
  // or font) makes those kept for it out of date.
  static void on_style_set(GtkWidget* button, GtkStyle* previous, gpointer self);
  void drop(GtkWidget* button);

  std::vector<Kept> kept_;
  std::vector<GtkWidget*> watched_;
  bool making_ = false;
};
