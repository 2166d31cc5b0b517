// "--help" (or "-h") and "--version" are answered the same way by every
// program: on standard output with status 0, before it does anything else
// (no window, no working directory, no journal read).
#pragma once

#include <string_view>

// True when one of the arguments after the program's name is "--help" or
// "-h".
bool asks_for_help(int argc, char* const* argv);

// True when one of the arguments after the program's name is "--version".
bool asks_for_version(int argc, char* const* argv);

// Writes the usage to standard output and ends the process with status 0
// (1 if standard output cannot take it).
[[noreturn]] void print_usage_and_exit(std::string_view usage);

// Writes "PROGRAM VERSION" (the package's version) to standard output and
// ends the process as print_usage_and_exit does.
[[noreturn]] void print_version_and_exit(std::string_view program);

// Answers "--help" with `usage` and "--version" with the version of
// `program`, whichever comes first; returns when neither is asked.
void answer_help_or_version(int argc, char* const* argv, std::string_view program, std::string_view usage);
