// The words that the row of next words offers, counted from this person's
// own log files as the prediction row reads them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class Board;

// Up to `n` words that most often followed `previous` (empty: that began a
// sentence) in the finished sentences of the user's daily files and
// dict.txt; files past the cap are left out, as for the prediction row.
std::vector<std::string> next_row_words(Board& board, const std::string& previous, std::size_t n);
