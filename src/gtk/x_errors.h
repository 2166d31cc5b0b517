// The X error handler of the program.
#pragma once

#include <X11/Xlib.h>

#include <functional>

// From now on, X errors about a window that is gone do not end the program.
void ignore_errors_about_vanished_windows();

// Makes `requests` and waits for the X server's answer to them: the code of
// the first error they caused (such as BadAccess for a key that another
// program has grabbed), 0 for none. Their errors neither end the program nor
// are written anywhere. The toolkit lock is held.
int x_error_of(Display* display, const std::function<void()>& requests);
