// The program: the login window, then the board for the user who logged in.
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <string>

#include "engine/system/process_exit.h"
#include "engine/system/trace.h"
#include "engine/system/working_directory.h"
#include "gtk/board_session.h"
#include "gtk/chosen_build.h"
#include "gtk/login_window.h"
#include "gtk/one_board.h"
#include "gtk/program_ending.h"
#include "gtk/x_errors.h"

int main(int argc, char* argv[]) {
  gtk_rc_add_default_file("kivo_font");
  gtk_init(&argc, &argv);
  ignore_errors_about_vanished_windows();
  install_ending_handlers();
  refuse_a_second_board();
  mkdir("users/", 0755);

  const WorkingDirectory here({}, spawning_runner());
  const Tracer trace;
  std::string user_name;
  int isOk = run_login_window(here, trace, user_name);
  trace("ISOK = %d\n", isOk);
  if (isOk == 1) Callmain(user_name, chosen_build());
  finish_process(0);
}
