#include "engine/prediction/next_words.h"

#include <algorithm>
#include <unordered_map>

#include "engine/prediction/collation.h"
#include "engine/scanning/sentence.h"

namespace {

constexpr std::string_view sentence_tag = "D  ";

bool separates(char c) { return c == '-' || c == ' '; }

// The words of a sentence line's text, less a last word the log may have cut.
std::vector<std::string_view> sentence_words(std::string_view text) {
  bool may_be_cut = text.size() >= logged_sentence_width && !separates(text.back());
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && separates(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !separates(text[end])) ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  if (may_be_cut && !words.empty()) words.pop_back();
  return words;
}

void count_followers(std::string_view text, const std::string& previous,
                     std::unordered_map<std::string_view, long>& counts) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.substr(0, sentence_tag.size()) != sentence_tag) continue;
    auto words = sentence_words(line.substr(sentence_tag.size()));
    if (words.empty()) continue;
    if (previous.empty()) {
      ++counts[words.front()];
      continue;
    }
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i] == previous) ++counts[words[i + 1]];
    }
  }
}

}  // namespace

std::vector<std::string> next_words(const std::vector<std::string_view>& log_texts, const std::string& previous,
                                    std::size_t n) {
  std::unordered_map<std::string_view, long> counts;
  for (auto text : log_texts) count_followers(text, previous, counts);
  std::vector<std::string_view> words;
  words.reserve(counts.size());
  for (const auto& [word, count] : counts) words.push_back(word);
  // Descending in the utilities' order first; the stable sort by count then
  // keeps that order among words as frequent as each other.
  sort_as_sort_does(words);
  std::reverse(words.begin(), words.end());
  std::stable_sort(words.begin(), words.end(),
                   [&](std::string_view a, std::string_view b) { return counts.at(a) > counts.at(b); });
  if (words.size() > n) words.resize(n);
  return {words.begin(), words.end()};
}
