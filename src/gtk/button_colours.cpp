#include "gtk/button_colours.h"

#include <algorithm>

void ButtonColours::set(GtkWidget* button, const GdkColor& colour) {
  if (!gtk_widget_get_realized(button)) {
    gtk_widget_modify_bg(button, GTK_STATE_NORMAL, &colour);
    return;
  }
  // The button's own modifier always says the colour shown, so that a style
  // that the toolkit works out again for it has that colour too.
  GtkRcStyle* modifier = gtk_widget_get_modifier_style(button);
  modifier->bg[GTK_STATE_NORMAL] = colour;
  modifier->color_flags[GTK_STATE_NORMAL] =
      static_cast<GtkRcFlags>(modifier->color_flags[GTK_STATE_NORMAL] | GTK_RC_BG);
  if (GtkStyle* style = kept(button, colour)) {
    put_in_place(button, style);
  } else {
    make(button, colour);
  }
}

GtkStyle* ButtonColours::kept(GtkWidget* button, const GdkColor& colour) const {
  for (const Kept& k : kept_) {
    if (k.button == button && gdk_color_equal(&k.colour, &colour)) return k.style;
  }
  return nullptr;
}

void ButtonColours::make(GtkWidget* button, const GdkColor& colour) {
  if (std::find(watched_.begin(), watched_.end(), button) == watched_.end()) {
    g_signal_connect(button, "style-set", G_CALLBACK(on_style_set), this);
    watched_.push_back(button);
  }
  making_ = true;
  gtk_widget_modify_bg(button, GTK_STATE_NORMAL, &colour);
  making_ = false;
  // Attached once more for the kept copy: a style attached nowhere is
  // unrealised, and realising it again costs what modify_bg does.
  GtkStyle* style = gtk_style_attach(GTK_STYLE(g_object_ref(button->style)), button->window);
  kept_.push_back({button, colour, style});
}

// What the toolkit does when it gives a widget a style, but for the new
// layout, which a change of colour does not need.
void ButtonColours::put_in_place(GtkWidget* button, GtkStyle* style) {
  if (button->style == style) return;
  GtkStyle* old = button->style;
  button->style = gtk_style_attach(GTK_STYLE(g_object_ref(style)), button->window);
  gtk_style_detach(old);
  g_object_unref(old);
  gtk_widget_queue_draw(button);
}

void ButtonColours::on_style_set(GtkWidget* button, GtkStyle*, gpointer self) {
  auto* colours = static_cast<ButtonColours*>(self);
  if (!colours->making_) colours->drop(button);
}

void ButtonColours::drop(GtkWidget* button) {
  auto out = std::remove_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
    if (k.button != button) return false;
    gtk_style_detach(k.style);
    g_object_unref(k.style);
    return true;
  });
  kept_.erase(out, kept_.end());
}
