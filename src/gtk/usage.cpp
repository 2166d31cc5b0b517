/*
 * Hands the board's name and usage text, with the arguments as they came, to the engine's answer
 * for help and version; only the wording is kept here.
 */
#include "gtk/usage.h"

#include "engine/system/help_option.h"

namespace {

constexpr const char* usage =
    "usage: kivo [GTK-OPTION]...\n"
    "       kivo --help | -h | --version\n"
    "  The communication board: the login window \"User Name\", then the board for\n"
    "  the person chosen. It takes no options of its own, only the toolkit's, such\n"
    "  as --display=:1, and runs in its working directory, which the installed\n"
    "  kivo prepares: $KIVO_HOME, or ~/.local/share/kivo when that is not set.\n";

}  // namespace

void answer_help(int argc, char** argv) { answer_help_or_version(argc, argv, "kivo", usage); }
