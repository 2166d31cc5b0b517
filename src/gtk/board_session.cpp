#include "gtk/board_session.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/journal.h"
#include "engine/log_retention.h"
#include "engine/personal_dictionary.h"
#include "engine/process_exit.h"
#include "engine/process_runner.h"
#include "engine/profile.h"
#include "engine/scan_state.h"
#include "engine/scanner.h"
#include "engine/usage_log.h"
#include "gtk/board_window.h"
#include "gtk/gtk_board.h"

namespace {

int cleanup_and_main_quit() {
  static bool closing = false;
  if (!closing) {
    closing = true;
    close_journal();
    close_gtk_board();
    processes().run_shell("sh clean.sh");
    gtk_main_quit();
  }
  // A delete request is answered here: the window needs no destroying, the
  // process ends with the loop.
  return TRUE;
}

void start_scanning_thread() {
  try {
    std::thread(button_selection).detach();
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "kivo: cannot start the scanning thread: %s\n", e.what());
    finish_process(1);
  }
}

}  // namespace

int Callmain(int*, char***) {
  std::string string = log_file_name(std::time(nullptr));
  std::string logdir = "users/" + user_name + "/logs/";
  mkdir(logdir.c_str(), 0755);
  maintain_userlogs(logdir);
  touch_dictionary(logdir + "dict.txt");
  open_log(logdir + string);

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

  create_buttons();
  gtk_widget_modify_bg(button[0], GTK_STATE_NORMAL, &colorRed);
  create_single_button();
  create_labels();

  gtk_widget_realize(event_box);
  GdkCursor* hand = gdk_cursor_new(GDK_HAND1);
  gdk_window_set_cursor(event_box->window, hand);
  gdk_cursor_unref(hand);

  gtk_widget_show(table);
  gtk_widget_show(event_box);
  gtk_widget_show(window);

  scan.scan_mode = 1;
  install_gtk_board();
  start_journal("users/" + user_name);
  start_scanning_thread();

  gtk_main();
  gdk_threads_leave();
  return 0;
}
