// Another program on the X server, for the end-to-end tests of the switch:
//   x_client window NAME  maps a window called NAME, gives it the keyboard
//                         focus, writes "focused ID" (ID the window's
//                         number) and then "key CODE" for each key press it
//                         is given;
//   x_client grab KEY     grabs the key named KEY on the root window, as the
//                         board would (with the lock keys' variants), and
//                         writes "grabbed", or "refused" when it cannot;
//   x_client keyboard -   takes the whole keyboard, as a lock screen does,
//                         and writes "grabbed".
// The window stands clear of the board window. Each line is written as it
// happens; the client runs until it is killed.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

bool refused = false;

int note_error(Display*, XErrorEvent*) {
  refused = true;
  return 0;
}

int show_window(Display* display, const char* name) {
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 700, 550, 200, 100, 1,
                                      BlackPixel(display, 0), WhitePixel(display, 0));
  XStoreName(display, window, name);
  XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
  XMapRaised(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) {
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
      XSync(display, False);
      std::printf("focused %lu\n", window);
    } else if (event.type == KeyPress) {
      std::printf("key %u\n", event.xkey.keycode);
    }
    std::fflush(stdout);
  }
}

int grab_key(Display* display, const char* name) {
  KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
  unsigned num_lock = XkbKeysymToModifiers(display, XK_Num_Lock);
  XSetErrorHandler(note_error);
  for (unsigned mods : {0u, unsigned(LockMask), num_lock, num_lock | LockMask}) {
    XGrabKey(display, code, mods, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
  }
  XSync(display, False);
  std::printf("%s\n", refused ? "refused" : "grabbed");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

int grab_keyboard(Display* display) {
  int status = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  std::printf("%s\n", status == GrabSuccess ? "grabbed" : "refused");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = argc == 3 ? XOpenDisplay(nullptr) : nullptr;
  if (!display) {
    std::fprintf(stderr, "usage: x_client window NAME | grab KEY | keyboard - (with DISPLAY set)\n");
    return 2;
  }
  if (std::strcmp(argv[1], "window") == 0) return show_window(display, argv[2]);
  if (std::strcmp(argv[1], "grab") == 0) return grab_key(display, argv[2]);
  if (std::strcmp(argv[1], "keyboard") == 0) return grab_keyboard(display);
  return 2;
}
