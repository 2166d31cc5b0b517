// Pictures of the board and the login window, loaded by the type their file
// names give: the toolkit's own loading guesses a file's type from its bytes
// through the system's table of file types, which stays in memory for the
// life of the process. A file that is not of that type loads as before.
#pragma once

#include <gtk/gtk.h>

// An image widget of the picture's size showing the file of the given type
// ("jpeg", "png", or any type the toolkit recognises); null when it cannot be
// loaded. Its pixels are handed to the X server the first time it is drawn and
// drawn from there on every exposure: the toolkit's own image drawing goes
// through scratch images that then stay in the process for its whole life.
GtkWidget* picture_image(const char* file_name, const char* type);

// The widget shows nothing from now on, and the server lets its copy go.
void clear_picture(GtkWidget* image);

// Whether `widget` is a picture that picture_image made.
bool is_picture(GtkWidget* widget);

// The picture drawn `scale` times its size (1 is the file's own), and asking
// for as much room.
void scale_picture(GtkWidget* image, double scale);
