// The board's answer to --help: it takes the toolkit's options only.
#pragma once

// Prints the usage and ends the process with status 0 when the arguments ask
// for it; otherwise does nothing.
void answer_help(int argc, char** argv);
