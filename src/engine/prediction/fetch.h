// How one entry of the prediction list is taken from the text of res.txt.
#pragma once

#include <string>

// The line at 1-based position `pos` with its line feed, as
// "head -pos | tail -1" gives it: the last line when the text is shorter, the
// empty text for an empty text or a position below 1.
std::string line_at(const std::string& text, int pos);

// The entry that a line of the list shows: its first word, at most one field
// wide, with the blanks that the list stores as '-' restored.
std::string entry_of_line(const std::string& line);
