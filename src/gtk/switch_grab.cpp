#include "gtk/switch_grab.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "gtk/running_board.h"
#include "gtk/x_errors.h"

namespace {

// What the board holds: the key codes and button numbers taken.
std::vector<unsigned> taken_keys;
std::vector<unsigned> taken_buttons;
bool filtering = false;
// The taken keys' codes and buttons' numbers (the latter past 255) down now.
std::vector<unsigned> down;
constexpr unsigned button_offset = 256;

void note_edge(unsigned id, bool pressed) {
  auto at = std::find(down.begin(), down.end(), id);
  if (pressed && at == down.end()) down.push_back(id);
  if (!pressed && at != down.end()) down.erase(at);
}

Display* x_display() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }
Window x_root() { return DefaultRootWindow(x_display()); }

// The modifier sets of the lock keys that may be lit while the switch is
// pressed; only these go with a switch key, so Shift+space stays the other
// window's.
std::vector<unsigned> lock_variants() {
  unsigned num_lock = XkbKeysymToModifiers(x_display(), XK_Num_Lock);
  std::vector<unsigned> variants = {0, LockMask, num_lock, num_lock | LockMask};
  std::sort(variants.begin(), variants.end());
  variants.erase(std::unique(variants.begin(), variants.end()), variants.end());
  return variants;
}

bool grab_key(unsigned code) {
  int error = x_error_of(x_display(), [&] {
    for (unsigned mods : lock_variants())
      XGrabKey(x_display(), code, mods, x_root(), False, GrabModeAsync, GrabModeAsync);
  });
  if (error == 0) return true;
  // None of its variants stays taken: the key is that other program's.
  for (unsigned mods : lock_variants()) XUngrabKey(x_display(), code, mods, x_root());
  return false;
}

bool grab_button(unsigned button) {
  int error = x_error_of(x_display(), [&] {
    for (unsigned mods : lock_variants()) {
      XGrabButton(x_display(), button, mods, x_root(), False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                  GrabModeAsync, None, None);
    }
  });
  if (error == 0) return true;
  for (unsigned mods : lock_variants()) XUngrabButton(x_display(), button, mods, x_root());
  return false;
}

bool among(const std::vector<unsigned>& taken, unsigned value) {
  return std::find(taken.begin(), taken.end(), value) != taken.end();
}

// A taken key or button is reported on the root window (the grab does not
// hand its events to the window under it), and goes to the board as the
// board window's own presses do.
GdkFilterReturn on_root_event(GdkXEvent* native, GdkEvent*, gpointer) {
  auto* event = static_cast<XEvent*>(native);
  Board* board = running_board();
  if (!board) return GDK_FILTER_CONTINUE;
  switch (event->type) {
    case KeyPress:
    case KeyRelease: {
      if (!among(taken_keys, event->xkey.keycode)) return GDK_FILTER_CONTINUE;
      SwitchSource key{SwitchKind::key, event->xkey.keycode};
      note_edge(event->xkey.keycode, event->type == KeyPress);
      event->type == KeyPress ? board->input().down(key) : board->input().up(key);
      return GDK_FILTER_REMOVE;
    }
    case ButtonPress:
    case ButtonRelease: {
      if (!among(taken_buttons, event->xbutton.button)) return GDK_FILTER_CONTINUE;
      SwitchSource button{SwitchKind::mouse, event->xbutton.button};
      note_edge(button_offset + event->xbutton.button, event->type == ButtonPress);
      event->type == ButtonPress ? board->input().down(button) : board->input().up(button);
      return GDK_FILTER_REMOVE;
    }
    default: return GDK_FILTER_CONTINUE;
  }
}

void say_held_by_another(const char* what, const std::string& name) {
  std::fprintf(stderr,
               "kivo: another program holds the switch %s \"%s\" (switch_%ss in aac.conf): its presses do not reach "
               "the board\n",
               what, name.c_str(), what);
}

}  // namespace

SwitchGrab take_switch_grab(const SwitchWiring& wiring) {
  SwitchGrab grab;
  for (const auto& name : wiring.keys) {
    KeySym sym = XStringToKeysym(name.c_str());
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(x_display(), sym);
    if (code == 0) {
      std::fprintf(stderr, "kivo: aac.conf: switch_keys: this keyboard has no key \"%s\"; it is left out\n",
                   name.c_str());
    } else if (!among(taken_keys, code) && grab_key(code)) {
      taken_keys.push_back(code);
    } else if (!among(taken_keys, code)) {
      say_held_by_another("key", name);
      grab.held_by_another = true;
    }
  }
  for (unsigned button : wiring.buttons) {
    if (among(taken_buttons, button)) continue;
    if (grab_button(button)) {
      taken_buttons.push_back(button);
    } else {
      say_held_by_another("button", std::to_string(button));
      grab.held_by_another = true;
    }
  }
  grab.taken = !taken_keys.empty() || !taken_buttons.empty();
  if (!filtering && grab.taken) {
    gdk_window_add_filter(gdk_get_default_root_window(), on_root_event, nullptr);
    filtering = true;
  }
  return grab;
}

void release_switch_grab() {
  if (taken_keys.empty() && taken_buttons.empty()) return;
  for (unsigned mods : lock_variants()) {
    for (unsigned code : taken_keys) XUngrabKey(x_display(), code, mods, x_root());
    for (unsigned button : taken_buttons) XUngrabButton(x_display(), button, mods, x_root());
  }
  taken_keys.clear();
  taken_buttons.clear();
  down.clear();
  XFlush(x_display());
}

bool switch_grab_pressed() { return !down.empty(); }
