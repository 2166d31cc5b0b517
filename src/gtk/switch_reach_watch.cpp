#include "gtk/switch_reach_watch.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "engine/board/board.h"
#include "gtk/running_board.h"
#include "gtk/switch_grab.h"
#include "gtk/x_errors.h"

namespace {

// How long an obstacle must last before it is told: a window that passes
// in front for a moment (a key's own grab, a menu) is not worth a word.
constexpr guint grace_ms = 1500;

struct Watch {
  GtkWidget* window = nullptr;
  SwitchWiring wiring;
  SwitchGrab grab;
  guint pending = 0;
  SwitchBlock told = SwitchBlock::none;
  // Another program has taken the whole keyboard (a lock screen, a menu of
  // its own) while the board had the focus: no switch key reaches the board,
  // whether taken or not.
  bool keyboard_taken = false;
};

Watch watch;

// Whether `w` is `ancestor` or lies inside it.
bool lies_in(Display* display, Window w, Window ancestor) {
  for (int depth = 0; w != None && depth < 64; ++depth) {
    if (w == ancestor) return true;
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (w == root) return false;
    w = parent;
  }
  return false;
}

// Whether key presses go to the board window now: the keyboard focus is on
// it (or, with the focus following the pointer, the pointer is over it).
bool board_has_the_keys() {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Window board = GDK_WINDOW_XID(watch.window->window);
  Window root = DefaultRootWindow(display);
  bool ours = false;
  // A window may go while it is looked at.
  x_error_of(display, [&] {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == PointerRoot) {
      Window pointer_root = None, child = None;
      int x, y, wx, wy;
      unsigned mask;
      XQueryPointer(display, root, &pointer_root, &child, &x, &y, &wx, &wy, &mask);
      // The top-level window under the pointer: the board's, or its frame.
      ours = child != None && lies_in(display, board, child);
    } else {
      ours = focus != None && focus != root && lies_in(display, focus, board);
    }
  });
  return ours;
}

SwitchBlock block_now() {
  GdkWindow* shown = watch.window->window;
  if (!gtk_widget_get_mapped(watch.window) || !shown || (gdk_window_get_state(shown) & GDK_WINDOW_STATE_ICONIFIED))
    return SwitchBlock::window_hidden;
  if (watch.grab.held_by_another) return SwitchBlock::taken_by_another;
  // The board's own key grab holds the keyboard while a switch key is down.
  if (watch.keyboard_taken && !switch_grab_pressed()) return SwitchBlock::taken_by_another;
  if (!watch.grab.taken && !board_has_the_keys()) return SwitchBlock::focus_elsewhere;
  return SwitchBlock::none;
}

gboolean look(gpointer) {
  watch.pending = 0;
  SwitchBlock block = block_now();
  if (block == watch.told) return FALSE;
  watch.told = block;
  if (Board* board = running_board()) board->input().reach_changed(block);
  return FALSE;
}

// Every change is looked at once it has lasted the grace time.
gboolean look_soon(GtkWidget*, GdkEvent*, gpointer) {
  if (watch.pending) g_source_remove(watch.pending);
  watch.pending = gdk_threads_add_timeout(grace_ms, look, nullptr);
  return FALSE;
}

// A grab of the keyboard takes the focus from the board for as long as it
// lasts; the toolkit's focus signals do not say which kind of change it was.
GdkFilterReturn on_focus_change(GdkXEvent* native, GdkEvent*, gpointer) {
  auto* event = static_cast<XEvent*>(native);
  // The focus moved on while the keyboard was taken: the focus is then what
  // stands in the way.
  if (event->type == FocusOut) watch.keyboard_taken = event->xfocus.mode == NotifyGrab;
  if (event->type == FocusIn) watch.keyboard_taken = false;
  return GDK_FILTER_CONTINUE;
}

// The board takes the keyboard focus whenever it is shown, so that nobody
// has to click into it (a click there is a press).
gboolean on_map(GtkWidget* window, GdkEvent* event, gpointer data) {
  gdk_window_focus(window->window, gtk_get_current_event_time());
  return look_soon(window, event, data);
}

}  // namespace

void watch_switch_reach(GtkWidget* window, const SwitchWiring& wiring) {
  watch.window = window;
  watch.wiring = wiring;
  if (wiring.any()) watch.grab = take_switch_grab(wiring);
  gtk_widget_add_events(window, GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
  gtk_widget_realize(window);
  gdk_window_add_filter(window->window, on_focus_change, nullptr);
  g_signal_connect(G_OBJECT(window), "map_event", G_CALLBACK(on_map), nullptr);
  g_signal_connect(G_OBJECT(window), "unmap_event", G_CALLBACK(look_soon), nullptr);
  g_signal_connect(G_OBJECT(window), "window_state_event", G_CALLBACK(look_soon), nullptr);
  g_signal_connect(G_OBJECT(window), "focus_in_event", G_CALLBACK(look_soon), nullptr);
  g_signal_connect(G_OBJECT(window), "focus_out_event", G_CALLBACK(look_soon), nullptr);
}

void pause_switch_grab(bool paused) {
  if (!watch.wiring.any()) return;
  if (paused) {
    release_switch_grab();
    watch.grab = {};
  } else {
    watch.grab = take_switch_grab(watch.wiring);
  }
  look_soon(nullptr, nullptr, nullptr);
}
