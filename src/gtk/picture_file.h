// Pictures of the board and the login window, loaded by the type their file
// names give: the toolkit's own loading guesses a file's type from its bytes
// through the system's table of file types, which stays in memory for the
// life of the process. A file that is not of that type loads as before.
#pragma once

#include <gtk/gtk.h>

// The picture of a file of the given type ("jpeg", "png"), or of any type the
// toolkit recognises; null when it cannot be loaded.
GdkPixbuf* load_picture(const char* file_name, const char* type);

// An image widget showing the file, as gtk_image_new_from_file shows it.
GtkWidget* picture_image(const char* file_name, const char* type);
