#include "gtk/board_session.h"

#include <gtk/gtk.h>
#include <malloc.h>
#include <sys/stat.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>

#include <optional>

#include "engine/board/board.h"
#include "engine/config/config.h"
#include "engine/system/process_exit.h"
#include "engine/system/process_runner.h"
#include "gtk/board_window.h"
#include "gtk/gtk_board.h"
#include "gtk/program_ending.h"
#include "gtk/running_board.h"
#include "gtk/speech_notice.h"
#include "gtk/switch_grab.h"
#include "gtk/switch_reach_watch.h"
#include "gtk/text_growth.h"

namespace {

std::atomic<bool> scanning{false};
thread_local bool is_scanning_thread = false;
std::thread scanning_thread;

// The scanning thread is quiet once it has returned or parked; parked, it
// cannot be joined.
std::mutex quiet_mutex;
std::condition_variable quiet_changed;
bool quiet = false;
bool parked = false;

void become_quiet(bool park) {
  std::lock_guard<std::mutex> lock(quiet_mutex);
  quiet = true;
  parked = park;
  quiet_changed.notify_all();
}

void scan_until_stopped(Board& board) {
  is_scanning_thread = true;
  board.scan_until_stopped();
  become_quiet(false);
}

int cleanup_and_main_quit() {
  begin_ending(0);
  close_board();
  // A delete request is answered here: the window needs no destroying, the
  // process ends with the loop.
  return TRUE;
}

void start_scanning_thread(Board& board) {
  try {
    scanning_thread = std::thread(scan_until_stopped, std::ref(board));
    scanning.store(true);
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "kivo: cannot start the scanning thread: %s\n", e.what());
    finish_process(1);
  }
}

void wait_until_quiet() {
  std::unique_lock<std::mutex> lock(quiet_mutex);
  quiet_changed.wait(lock, [] { return quiet; });
  if (!parked) scanning_thread.join();
}

void end_with_brain_overflow() {
  GtkWidget* message =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", "Brain overflow!");
  // Held while it runs: a dialog window destroyed from outside must not be
  // freed under our hands.
  g_object_ref(message);
  gtk_dialog_run(GTK_DIALOG(message));
  gtk_widget_hide(message);
  finish_process(1);
}

}  // namespace

void run_board(const std::string& user_name, const BuildProfile& build, const std::string& withheld_conf) {
  // The board lives until the process ends; the process never returns from
  // here.
  std::optional<Board> made;
  made.emplace(std::filesystem::path(), BoardSurfaces{gtk_board_view(), spawning_runner()}, build);
  Board& board = *made;
  set_running_board(&board);
  board.dir().withhold(withheld_conf);
  int response = board.start(user_name, std::time(nullptr));

  gdk_color_parse("red", &colorRed);
#if !GLIB_CHECK_VERSION(2, 32, 0)
  if (!g_thread_supported()) g_thread_init(nullptr);
#endif
  gdk_threads_init();
  gdk_threads_enter();

  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_size_request(window, 800, 400);
  gtk_window_set_policy(GTK_WINDOW(window), FALSE, TRUE, TRUE);
  gtk_window_set_title(GTK_WINDOW(window), "KIVO");
  // A mouse switch clicks wherever the pointer is: the window must hear it.
  gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(G_OBJECT(window), "destroy", G_CALLBACK(cleanup_and_main_quit), nullptr);
  g_signal_connect(G_OBJECT(window), "delete_event", G_CALLBACK(cleanup_and_main_quit), nullptr);

  GtkWidget* event_box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), event_box);
  gtk_container_set_border_width(GTK_CONTAINER(window), 10);

  table = gtk_table_new(9, 10, TRUE);
  gtk_table_set_col_spacings(GTK_TABLE(table), 2);
  gtk_table_set_row_spacings(GTK_TABLE(table), 2);
  gtk_container_add(GTK_CONTAINER(event_box), table);

  if (response < 0) end_with_brain_overflow();
  create_buttons(board.config().label, build);
  gtk_widget_modify_bg(button[0], GTK_STATE_NORMAL, &colorRed);
  create_single_button(build);
  create_labels(build);

  gtk_widget_realize(event_box);
  GdkCursor* hand = gdk_cursor_new(GDK_HAND1);
  gdk_window_set_cursor(event_box->window, hand);
  gdk_cursor_unref(hand);

  watch_switch_reach(window, board.config().switch_settings.wiring);
  if (board.config().text_points > 0) grow_text_with_window(window, board.config().text_points);
  if (board.config().full_screen) gtk_window_fullscreen(GTK_WINDOW(window));
  gtk_widget_show(table);
  gtk_widget_show(event_box);
  gtk_widget_show(window);

  // Before the scan speaks: a board that cannot be heard says so.
  tell_when_speech_unheard(board);

  board.begin();
  // The login and the board's start freed much of what they used; the pages
  // of it that the heap still holds go back to the system before the long
  // scan begins.
  malloc_trim(0);
  start_scanning_thread(board);

  gtk_main();
  gdk_threads_leave();
  end_board(ending_status());
}

bool board_running() { return scanning.load(); }

void close_board() {
  static bool closed = false;
  if (closed) return;
  closed = true;
  close_gtk_board();
  release_switch_grab();
  if (Board* board = running_board()) board->stop().request();
  gtk_main_quit();
}

void end_board(int status) {
  wait_until_quiet();
  if (Board* board = running_board()) board->end();
  finish_process(status);
}

bool on_scanning_thread() { return is_scanning_thread; }

void park_scanning_thread() {
  become_quiet(true);
  for (;;) pause();
}
