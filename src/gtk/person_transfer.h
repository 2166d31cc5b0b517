// The Settings window's row for taking a person to another PC: "Export..."
// writes the person's folder as one archive into a folder the carer picks (a
// USB stick, say), "Import..." puts the person of an archive in place, after
// asking when that person is here already.
#pragma once

#include <gtk/gtk.h>

#include <string>

class WorkingDirectory;

// The row for the person `name` of `dir`, for the window `window`; `dir`
// outlives the window.
GtkWidget* person_transfer_row(GtkWindow* window, const WorkingDirectory& dir, const std::string& name);
