/*
 * Parses a word count file into a table and uses such a table to reorder a list of words. The
 * table is rebuilt only when the path or the bytes differ from the kept ones, and callers get a
 * pointer to the member itself, so a later call that parses again changes what they see.
 */
#include "engine/prediction/word_frequencies.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "engine/system/files.h"
#include "engine/system/text.h"

namespace {

// A line "WORD COUNT"; a line of another shape, or a count that is not a
// whole number of at least 1, gives nothing and is passed over.
std::optional<std::pair<std::string_view, long>> word_and_count(std::string_view line) {
  std::size_t blank = line.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return std::nullopt;
  std::string_view number = line.substr(blank + 1);
  long count = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
  // The number must fill the rest of the line: "the 12 x" is refused, as is a count too large for
  // a long.
  if (error != std::errc() || end != number.data() + number.size() || count < 1) return std::nullopt;
  return std::make_pair(line.substr(0, blank), count);
}

FrequencyTable table_of(const std::string& text) {
  FrequencyTable table;
  for (auto line : lines_of(text)) {
    // For a word listed twice, emplace keeps the first count.
    if (auto entry = word_and_count(line)) table.emplace(entry->first, entry->second);
  }
  return table;
}

}  // namespace

const FrequencyTable* WordFrequencies::of_file(const std::string& path) {
  std::optional<std::string> text = read_regular_file(path);
  if (!text) return nullptr;
  if (!read_ || path != path_ || *text != text_) {
    table_ = table_of(*text);
    text_ = std::move(*text);
    path_ = path;
    read_ = true;
  }
  return table_.empty() ? nullptr : &table_;
}

std::string most_frequent_first(const std::string& lines, const FrequencyTable& table) {
  std::vector<std::pair<std::string_view, long>> words;
  for (auto line : lines_of(lines)) {
    auto found = table.find(std::string(line));
    // Counts in a parsed table are at least 1, so 0 puts unknown words last.
    words.emplace_back(line, found == table.end() ? 0 : found->second);
  }
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  text.reserve(lines.size());
  for (const auto& [word, count] : words) (text += word) += '\n';
  return text;
}
