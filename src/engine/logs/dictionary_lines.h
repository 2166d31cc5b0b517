// Which lines of the usage logs the personal dictionary still lacks.
#pragma once

#include <string>

// The lines of `collected` (the logs' distinct lines, sorted) that are not
// lines of `dictionary`, each once, in their order, every one ended by a line
// feed.
std::string lines_not_in_dictionary(const std::string& collected, const std::string& dictionary);
