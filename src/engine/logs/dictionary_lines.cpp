#include "engine/logs/dictionary_lines.h"

#include <string_view>
#include <unordered_set>

#include "engine/system/collation.h"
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

std::optional<std::string> lines_new_to_dictionary(const std::vector<std::string>& texts,
                                                   const std::string& dictionary) {
  const UtilityOrder& order = UtilityOrder::of_environment();
  if (!order.known()) return std::nullopt;
  std::unordered_set<std::string_view> seen;
  auto sure_of = [&order](std::string_view line) {
    return line.find('\0') == std::string_view::npos && order.vouches_for(line);
  };
  for (auto line : lines_of(dictionary)) {
    if (!sure_of(line)) return std::nullopt;
    seen.insert(line);
  }
  std::vector<std::string_view> added;
  for (const auto& text : texts) {
    for (auto line : lines_of(text)) {
      if (seen.count(line) != 0) continue;
      // Every line takes part in sort's order, not only the new ones.
      if (!sure_of(line)) return std::nullopt;
      seen.insert(line);
      added.push_back(line);
    }
  }
  if (!order.sort_distinct(added)) return std::nullopt;
  std::string lines;
  for (auto line : added) (lines += line) += '\n';
  return lines;
}
