// The program: the login window, then the board for the user who logged in.
#include <gtk/gtk.h>
#include <malloc.h>
#include <sys/stat.h>

#include <string>

#include "engine/system/process_exit.h"
#include "engine/system/trace.h"
#include "engine/system/trace_lines.h"
#include "engine/system/working_directory.h"
#include "gtk/board_session.h"
#include "gtk/chosen_build.h"
#include "gtk/layout_notice.h"
#include "gtk/login_window.h"
#include "gtk/one_board.h"
#include "gtk/program_ending.h"
#include "gtk/usage.h"
#include "gtk/x_errors.h"

int main(int argc, char* argv[]) {
  answer_help(argc, argv);
  // One heap for all threads: the scanning thread allocates little, and an
  // arena of its own kept its pages resident beside the main heap's.
  mallopt(M_ARENA_MAX, 1);
  gtk_rc_add_default_file("kivo_font");
  gtk_init(&argc, &argv);
  // Every window of the program shows the menu's icon (from the icon theme,
  // where the package installs it).
  gtk_window_set_default_icon_name("kivo");
  ignore_errors_about_vanished_windows();
  install_ending_handlers();
  if (!tell_layout_trouble()) finish_process(1);
  refuse_a_second_board();
  mkdir("users/", 0755);

  WorkingDirectory here({}, spawning_runner());
  const Tracer trace;
  std::string user_name;
  int isOk = run_login_window(here, trace, user_name);
  trace.line(trace_line::login_answer(isOk));
  if (isOk == 1) run_board(user_name, chosen_build(), here.withheld());
  finish_process(0);
}
