// "--help" (or "-h") and "--version" are answered the same way by every
// program: on standard output with status 0 (1 if standard output cannot
// take it), before it does anything else (no window, no working directory,
// no journal read).
#pragma once

#include <string_view>

// Answers "--help" or "-h" with `usage`, and "--version" with "PROGRAM
// VERSION" (the package's version), whichever comes first among the
// arguments after the program's name, and ends the process; returns when
// neither is asked.
void answer_help_or_version(int argc, char* const* argv, std::string_view program, std::string_view usage);
