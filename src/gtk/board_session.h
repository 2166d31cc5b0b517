// The board's life: start-up for the logged-in user, the scanning thread, and
// the close.
#pragma once

#include <string>

#include "engine/system/build_profile.h"

// Runs the board for the logged-in user until its window is closed or the
// program is asked to end; then ends the process (see end_board).
// `withheld_conf`: the file of the working directory that the login could
// not replace with the user's configuration (empty for none).
[[noreturn]] void run_board(const std::string& user_name, const BuildProfile& build, const std::string& withheld_conf);

// True once the scanning thread has been started.
bool board_running();
// Under the toolkit lock: the board draws nothing more, the scanner is told
// to stop and the main loop ends.
void close_board();
// Without the toolkit lock: waits until the scanning thread has ended (its
// running programs are killed by the stop), runs "sh clean.sh", flushes the
// log and ends the process with `status`.
[[noreturn]] void end_board(int status);
// The scanning thread, when it meets a lost display, stops here for good so
// that the main thread can end the board.
bool on_scanning_thread();
[[noreturn]] void park_scanning_thread();
