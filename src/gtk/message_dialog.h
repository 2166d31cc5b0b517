// A message in a modal dialog with an OK button, shown until it is closed.
#pragma once

#include <gtk/gtk.h>

#include <string>

// `parent` may be null; an empty `title` keeps the toolkit's.
void show_message(GtkWindow* parent, GtkMessageType type, const std::string& text, const std::string& title = "");
