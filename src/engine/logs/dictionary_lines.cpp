#include "engine/logs/dictionary_lines.h"

#include <unordered_set>

#include "engine/system/text.h"

// This is what "sort ref1.txt dict.txt | uniq -u" gives, since every
// dictionary line is a line of the logs too, without sorting the whole folder
// a second time.
std::string lines_not_in_dictionary(const std::string& collected, const std::string& dictionary) {
  std::unordered_set<std::string_view> in_dictionary;
  for (auto line : lines_of(dictionary)) in_dictionary.insert(line);
  std::string added;
  // A line that the logs' text holds twice is added once: the dictionary never
  // holds a line twice, whatever collected the lines.
  for (auto line : lines_of(collected)) {
    if (in_dictionary.insert(line).second) (added += line) += '\n';
  }
  return added;
}
