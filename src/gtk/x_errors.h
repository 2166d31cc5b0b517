// The X error handler of the program.
#pragma once

// From now on, X errors about a window that is gone do not end the program.
void ignore_errors_about_vanished_windows();
