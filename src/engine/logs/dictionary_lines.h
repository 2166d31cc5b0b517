// Which lines of the usage logs the personal dictionary still lacks.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The lines of `collected` (the logs' distinct lines, sorted) that are not
// lines of `dictionary`, each once, in their order, every one ended by a line
// feed.
std::string lines_not_in_dictionary(const std::string& collected, const std::string& dictionary);

// What "sort FILES | uniq > ref1.txt" and "sort ref1.txt dict.txt | uniq -u"
// leave to append, worked out from `dictionary` and the texts of the folder's
// other files (the dictionary's own may be among them too): the lines that `dictionary` lacks, each once, in
// sort's order in the environment's locale. Nothing where the programs could
// answer otherwise: a line holding a NUL byte, a locale whose encoding is not
// UTF-8, or in a collating locale a line of a character that the program has
// not seen the locale tell apart, or two new lines that collate alike (sort
// leaves those in the order it read them, and uniq then keeps both).
std::optional<std::string> lines_new_to_dictionary(const std::vector<std::string>& texts,
                                                   const std::string& dictionary);
