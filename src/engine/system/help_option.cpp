/*
 * Scans the arguments in order and ends the process at the first one it answers.
 */
#include "engine/system/help_option.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void print_and_exit(std::string_view text) {
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // Buffered text may fail only when it is written out, so the flush has to succeed before status
  // 0.
  std::exit(written && std::fflush(stdout) == 0 ? 0 : 1);
}

}  // namespace

void answer_help_or_version(int argc, char* const* argv, std::string_view program, std::string_view usage) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") print_and_exit(usage);
    if (arg == "--version") print_and_exit(std::string(program) + ' ' + KIVO_VERSION + '\n');
  }
}
