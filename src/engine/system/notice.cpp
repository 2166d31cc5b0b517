/*
 * Builds the whole line first, so that a single fwrite hands it to stderr.
 */
#include "engine/system/notice.h"

#include <cstdio>
#include <string>

void give_notice(std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); }

void give_board_notice(std::string_view text) {
  std::string line = "kivo: ";
  line += text;
  line += '\n';
  give_notice(line);
}
