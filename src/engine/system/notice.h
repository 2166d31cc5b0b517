// The engine's notices: what it tells whoever looks after the board, a line
// at a time on standard error. Every part of the engine gives its notices
// here and writes to standard error nowhere else; each line goes out whole,
// in one write, so that the lines of two threads never run into each other.
#pragma once

#include <string_view>

// Gives `line`, its line feed included, as it stands.
void give_notice(std::string_view line);

// Gives "kivo: " followed by `text` on a line of its own.
void give_board_notice(std::string_view text);
