// How much of a sentence the board can write: its sentence holds a limited
// number of entries, and the figures count only what it wrote.
#pragma once

#include <string>

// The part of `sentence` (upper case words separated by single blanks) that
// the board's sentence holds: whole words up to its number of entries and
// the width of the text it shows; in spell mode each letter and each blank is
// an entry of its own. A cut sentence does not end with a blank.
std::string held_by_board(const std::string& sentence, bool spelling);
