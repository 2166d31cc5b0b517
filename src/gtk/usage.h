// The board's answer to --help and --version: it takes the toolkit's options
// only.
#pragma once

// Prints the usage or the version and ends the process with status 0 when the
// arguments ask for it; otherwise does nothing.
void answer_help(int argc, char** argv);
