/*
 * Compares whole arguments, so "--help=x" does not count, and flushes before exiting so that a
 * failed write still shows in the status.
 */
#include "engine/system/help_option.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

bool asks_for_help(int argc, char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") return true;
  }
  return false;
}

void print_usage_and_exit(std::string_view usage) {
  bool written = std::fwrite(usage.data(), 1, usage.size(), stdout) == usage.size();
  std::exit(written && std::fflush(stdout) == 0 ? 0 : 1);
}
