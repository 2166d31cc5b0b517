// The request that the board stop: the dwell wait, the wait after the
// finished sentence, the process runner and the scanning thread's loop all
// watch it, so that the scanning thread ends within one poll.
#pragma once

// Asks everything that waits to give up. Safe in a signal handler.
void request_stop();

bool stop_requested();

// Readable while a stop is requested: a wait that sleeps in poll() wakes at
// once.
int stop_fd();

// Withdraws the request once the scanning thread has ended, so that the
// program's own ending can still run its clean-up; tests start afresh with it.
void clear_stop_request();
