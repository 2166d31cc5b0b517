// The one way the program ends, whatever asks for it: the board window closed,
// SIGTERM, SIGHUP or SIGINT, or the X display lost.
#pragma once

// Installs the handlers of the three signals and of a lost display; called
// once the toolkit is initialised.
void install_ending_handlers();

// Marks the start of the ending with the status the process will end with
// (0 for a close, 128+N for signal N, 1 for a lost display). Only the first
// call counts; true for it. Safe in a signal handler.
bool begin_ending(int status);

// The status given by the first begin_ending, 0 before any.
int ending_status();
