// How often each word of the general word list is said, shipped beside the
// list in a file of its own ("WORD COUNT" a line), so that the row offers the
// list's words most frequent first rather than in the list's alphabetical
// order. Without the file the row is as the list alone gives it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

// Beside the word list, in the working directory.
inline constexpr std::string_view word_frequencies_file = "dict/word-frequencies.txt";

using FrequencyTable = std::unordered_map<std::string, long>;

// The table of one file, kept from one query to the next: the file is read at
// every query, but parsed again only when its bytes are not the kept ones.
class WordFrequencies {
 public:
  // Nothing when the file cannot be read or holds no word with a count.
  const FrequencyTable* of_file(const std::string& path);

 private:
  std::string path_;
  std::string text_;
  FrequencyTable table_;
  bool read_ = false;
};

// The words of `lines` (one a line, each ended by a line feed) most frequent
// first by `table`; words as frequent as each other, and after all the others
// the words that `table` does not hold, in the order that `lines` gives them.
std::string most_frequent_first(const std::string& lines, const FrequencyTable& table);
