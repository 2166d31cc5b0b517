// The carer's settings window for one person: every setting of aac.conf with
// what it does, its range and its default, checked before it is written.
#pragma once

#include <gtk/gtk.h>

#include <string>

class WorkingDirectory;

// Shows the settings of `name` (one that acceptable_name accepts) in the
// working directory `dir` over `parent` until they are saved or the window is
// closed.
void run_settings_window(GtkWindow* parent, const WorkingDirectory& dir, const std::string& name);
