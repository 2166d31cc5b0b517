// Words from the log files are bytes as they were written (a power cut, a
// file from elsewhere): these make them fit where they go, while the files
// and the query keep them byte for byte.
#pragma once

#include <string>

// The text as a field shows it: valid UTF-8 without control characters,
// every byte that is not part of a valid UTF-8 character, and every control
// character, shown as '?'.
std::string shown_text(const std::string& text);

// The text as a speech script can say it: control characters dropped.
std::string sayable_text(const std::string& text);
