// The carer's guide, opened from the login window's Help button: in the
// desktop's viewer for HTML pages, or, where there is none, in a window of
// the program's own that shows the page as text.
#pragma once

#include <gtk/gtk.h>

class WorkingDirectory;

// Where the guide is: $KIVO_GUIDE, else where the package installs it.
const char* guide_path();

// Opens the guide for `parent`; `here` runs the viewer.
void open_guide(GtkWindow* parent, const WorkingDirectory& here);
