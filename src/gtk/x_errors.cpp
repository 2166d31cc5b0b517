#include "gtk/x_errors.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstdio>

namespace {

XErrorHandler toolkit_error_handler;

// A window destroyed from outside (without a close request) may still be
// drawn in until the toolkit hears of it; the errors about the vanished
// window must not end the program, which goes on or closes cleanly. Every
// other error is the toolkit's.
int x_error(Display* display, XErrorEvent* error) {
  switch (error->error_code) {
    case BadWindow:
    case BadDrawable:
    case BadGC:
    case BadPixmap:
      std::fprintf(stderr, "kivo: ignored an X error about a window that is gone (code %d)\n", error->error_code);
      return 0;
    default: return toolkit_error_handler(display, error);
  }
}

}  // namespace

void ignore_errors_about_vanished_windows() { toolkit_error_handler = XSetErrorHandler(x_error); }
