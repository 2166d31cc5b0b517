#include "gtk/message_dialog.h"

void show_message(GtkWindow* parent, GtkMessageType type, const std::string& text, const std::string& title) {
  GtkWidget* message = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK, "%s", text.c_str());
  if (!title.empty()) gtk_window_set_title(GTK_WINDOW(message), title.c_str());
  // Held while it runs: a dialog window destroyed from outside must not be
  // freed under our hands.
  g_object_ref(message);
  gtk_dialog_run(GTK_DIALOG(message));
  gtk_widget_destroy(message);
  g_object_unref(message);
}
