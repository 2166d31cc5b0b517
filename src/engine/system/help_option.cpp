#include "engine/system/help_option.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool is_help(std::string_view arg) { return arg == "--help" || arg == "-h"; }

[[noreturn]] void print_and_exit(std::string_view text) {
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  std::exit(written && std::fflush(stdout) == 0 ? 0 : 1);
}

}  // namespace

bool asks_for_help(int argc, char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (is_help(argv[i])) return true;
  }
  return false;
}

bool asks_for_version(int argc, char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") return true;
  }
  return false;
}

void print_usage_and_exit(std::string_view usage) { print_and_exit(usage); }

void print_version_and_exit(std::string_view program) {
  std::string line(program);
  line += ' ';
  line += KIVO_VERSION;
  line += '\n';
  print_and_exit(line);
}

void answer_help_or_version(int argc, char* const* argv, std::string_view program, std::string_view usage) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (is_help(arg)) print_usage_and_exit(usage);
    if (arg == "--version") print_version_and_exit(program);
  }
}
