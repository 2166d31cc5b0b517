// The board's switch signals: what the window delivers, turned into the
// switch's edges for the engine.
#pragma once

#include <gtk/gtk.h>

// Key and mouse presses on the window, in every build.
void connect_window_switch(GtkWidget* window);
// A board button (desktop build).
void connect_button_switch(GtkWidget* button);
// A field that takes mouse presses (desktop build).
void connect_field_switch(GtkWidget* field);

// The handlers, for driving them with events of one's own.
gboolean on_switch_key(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean on_switch_button(GtkWidget* widget, GdkEventButton* event, gpointer data);
