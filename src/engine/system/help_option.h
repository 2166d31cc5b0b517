// "--help" is answered the same way by every program: its usage on standard
// output and status 0, before it does anything else (no window, no working
// directory, no journal read).
#pragma once

#include <string_view>

// True when one of the arguments after the program's name is "--help".
bool asks_for_help(int argc, char* const* argv);

// Writes the usage to standard output and ends the process with status 0
// (1 if standard output cannot take it).
[[noreturn]] void print_usage_and_exit(std::string_view usage);
