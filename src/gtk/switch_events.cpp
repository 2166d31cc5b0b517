#include "gtk/switch_events.h"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>

#include "engine/board/board.h"
#include "gtk/running_board.h"

namespace {

// The key repeat of the X server then sends only presses while a key is held,
// never a release and a press with it, so a held key is seen as held.
void detect_key_repeat() {
  static bool asked = false;
  if (asked) return;
  asked = true;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), True, &supported);
}

gboolean on_switch_lost(GtkWidget*, GdkEvent*, gpointer) {
  if (Board* board = running_board()) board->input().lost();
  return FALSE;
}

// Through the pointer a board button is one switch.
constexpr SwitchSource board_button{SwitchKind::control, 1};

void on_button_pressed(GtkButton*, gpointer) {
  if (Board* board = running_board()) board->input().control_pressed(board_button);
}
void on_button_released(GtkButton*, gpointer) {
  if (Board* board = running_board()) board->input().control_released(board_button);
}
void on_button_clicked(GtkButton*, gpointer) {
  if (Board* board = running_board()) board->input().control_clicked(board_button);
}

}  // namespace

gboolean on_switch_key(GtkWidget*, GdkEventKey* event, gpointer) {
  Board* board = running_board();
  if (!board) return FALSE;
  SwitchSource key{SwitchKind::key, event->hardware_keycode};
  if (event->type == GDK_KEY_PRESS) board->input().down(key);
  if (event->type == GDK_KEY_RELEASE) board->input().up(key);
  return FALSE;
}

gboolean on_switch_button(GtkWidget*, GdkEventButton* event, gpointer) {
  // A double or triple click is reported once more after its second and third
  // press; those presses have been seen already.
  Board* board = running_board();
  if (!board) return FALSE;
  SwitchSource button{SwitchKind::mouse, event->button};
  if (event->type == GDK_BUTTON_PRESS) board->input().down(button);
  if (event->type == GDK_BUTTON_RELEASE) board->input().up(button);
  return FALSE;
}

void connect_window_switch(GtkWidget* window) {
  detect_key_repeat();
  gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(G_OBJECT(window), "key_press_event", G_CALLBACK(on_switch_key), nullptr);
  g_signal_connect(G_OBJECT(window), "key_release_event", G_CALLBACK(on_switch_key), nullptr);
  g_signal_connect(G_OBJECT(window), "button_press_event", G_CALLBACK(on_switch_button), nullptr);
  g_signal_connect(G_OBJECT(window), "button_release_event", G_CALLBACK(on_switch_button), nullptr);
  // A release that goes to another window is never seen.
  g_signal_connect(G_OBJECT(window), "focus_out_event", G_CALLBACK(on_switch_lost), nullptr);
  g_signal_connect(G_OBJECT(window), "grab_broken_event", G_CALLBACK(on_switch_lost), nullptr);
}

void connect_button_switch(GtkWidget* button) {
  g_signal_connect(G_OBJECT(button), "pressed", G_CALLBACK(on_button_pressed), nullptr);
  g_signal_connect(G_OBJECT(button), "released", G_CALLBACK(on_button_released), nullptr);
  g_signal_connect(G_OBJECT(button), "clicked", G_CALLBACK(on_button_clicked), nullptr);
}

void connect_field_switch(GtkWidget* field) {
  g_signal_connect(G_OBJECT(field), "button_press_event", G_CALLBACK(on_switch_button), nullptr);
  g_signal_connect(G_OBJECT(field), "button_release_event", G_CALLBACK(on_switch_button), nullptr);
}
