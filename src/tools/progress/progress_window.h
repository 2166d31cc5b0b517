// The carer's window: a user, a period, the plots and the figures of the day
// chosen, and the advice on the dwell.
#pragma once

#include <string>

// `users_dir` holds the users' folders; `chosen` is the user shown first
// (empty: the first one). Returns when the window is closed.
void run_progress_window(const std::string& users_dir, const std::string& chosen, int days);
