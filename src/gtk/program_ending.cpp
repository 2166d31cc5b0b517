#include "gtk/program_ending.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "engine/board/board.h"
#include "engine/system/process_exit.h"
#include "gtk/board_session.h"
#include "gtk/running_board.h"

namespace {

std::atomic<bool> ending{false};
std::atomic<int> status_at_end{0};

// Written to by the signal handler, read in the main loop: the work of the
// ending is never done inside the handler.
int wakeup[2] = {-1, -1};

void stop_the_board() {
  if (Board* board = running_board()) board->stop().request();
}

void on_signal(int number) {
  if (begin_ending(128 + number)) stop_the_board();
  char byte = 1;
  ssize_t ignored = write(wakeup[1], &byte, 1);
  (void)ignored;
}

gboolean on_wakeup(GIOChannel*, GIOCondition, gpointer) {
  char bytes[16];
  while (read(wakeup[0], bytes, sizeof bytes) > 0) {
  }
  // Before the board runs (the login window, a dialog about the
  // configuration) there is nothing to clean up.
  if (!board_running()) finish_process(ending_status());
  // This source is not one of the toolkit's: its lock is not held here.
  gdk_threads_enter();
  close_board();
  gdk_threads_leave();
  return TRUE;
}

// The connection to the display is gone. Xlib ends the process if this
// returns, so it never does. The thread that met the loss holds the toolkit's
// lock, as every toolkit call is made under it.
int on_lost_display(Display*) {
  // Ended like a close: the board did all it could before the display went.
  begin_ending(0);
  stop_the_board();
  if (!board_running()) finish_process(ending_status());
  close_board();
  gdk_threads_leave();
  if (on_scanning_thread()) {
    char byte = 1;
    ssize_t ignored = write(wakeup[1], &byte, 1);
    (void)ignored;
    park_scanning_thread();
  }
  end_board(ending_status());
}

void handle(int number) {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

}  // namespace

bool begin_ending(int status) {
  if (ending.exchange(true)) return false;
  status_at_end.store(status);
  return true;
}

int ending_status() { return status_at_end.load(); }

void install_ending_handlers() {
  if (pipe2(wakeup, O_CLOEXEC | O_NONBLOCK) == 0) {
    GIOChannel* channel = g_io_channel_unix_new(wakeup[0]);
    g_io_add_watch(channel, G_IO_IN, on_wakeup, nullptr);
    g_io_channel_unref(channel);
  }
  for (int number : {SIGTERM, SIGHUP, SIGINT}) handle(number);
  XSetIOErrorHandler(on_lost_display);
}
