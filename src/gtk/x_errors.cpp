#include "gtk/x_errors.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstdio>

namespace {

XErrorHandler toolkit_error_handler;

// The code of the rendering extension's error about a picture that is gone
// (a window's picture goes with the window); -1 without the extension.
int bad_picture = -1;
// The extension numbers its errors from its first one; a picture's is its
// second.
constexpr int render_bad_picture_offset = 1;

// Set while x_error_of waits for its requests' answers.
bool catching = false;
int caught = 0;

// A window destroyed from outside (without a close request) may still be
// drawn in until the toolkit hears of it; the errors about the vanished
// window (its drawables, and the picture that a focused field's cursor is
// drawn through) must not end the program, which goes on or closes cleanly.
// Every other error is the toolkit's.
bool about_a_vanished_window(int code) {
  switch (code) {
    case BadWindow:
    case BadDrawable:
    case BadGC:
    case BadPixmap: return true;
    default: return code == bad_picture;
  }
}

int x_error(Display* display, XErrorEvent* error) {
  if (catching) {
    if (caught == 0) caught = error->error_code;
    return 0;
  }
  if (!about_a_vanished_window(error->error_code)) return toolkit_error_handler(display, error);
  std::fprintf(stderr, "kivo: ignored an X error about a window that is gone (code %d)\n", error->error_code);
  return 0;
}

}  // namespace

void ignore_errors_about_vanished_windows() {
  int opcode = 0, first_event = 0, first_error = 0;
  if (XQueryExtension(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), "RENDER", &opcode, &first_event, &first_error)) {
    bad_picture = first_error + render_bad_picture_offset;
  }
  toolkit_error_handler = XSetErrorHandler(x_error);
}

int x_error_of(Display* display, const std::function<void()>& requests) {
  // Errors of earlier requests are not theirs.
  XSync(display, False);
  catching = true;
  caught = 0;
  requests();
  XSync(display, False);
  catching = false;
  return caught;
}
