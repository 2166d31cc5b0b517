#include "engine/prediction/next_words.h"

#include <algorithm>
#include <unordered_map>

#include "engine/prediction/collation.h"
#include "engine/scanning/sentence.h"

namespace {

constexpr std::string_view sentence_tag = "D  ";

bool separates(char c) { return c == '-' || c == ' '; }

// A sentence written in spell mode is logged as its entries: each letter one
// of its own, one separator apart, and between two words the entry of blanks,
// which puts several separators between them.
constexpr std::size_t spelt_word_gap = 3;

struct Piece {
  std::string_view text;
  std::size_t gap_before;
};

std::vector<Piece> pieces_of(std::string_view text) {
  std::vector<Piece> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = at;
    while (at < text.size() && separates(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !separates(text[end])) ++end;
    if (end > at) pieces.push_back({text.substr(at, end - at), at - start});
    at = end;
  }
  return pieces;
}

bool is_spelt(const std::vector<Piece>& pieces) {
  bool letters_only = pieces.size() >= 2;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0 && pieces[i].gap_before >= spelt_word_gap) return true;
    letters_only = letters_only && pieces[i].text.size() == 1;
  }
  return letters_only;
}

// The words of a sentence line's text, less a last word the log may have
// cut. The letters of a spelt word are joined into it; a whole word entered
// in spell mode stands on its own.
std::vector<std::string> sentence_words(std::string_view text) {
  std::vector<Piece> pieces = pieces_of(text);
  bool spelt = is_spelt(pieces);
  // A spelt word goes on past a single separator: only the blanks' entry
  // ends it.
  std::size_t last = text.find_last_not_of("- ");
  std::size_t trailing = last == std::string_view::npos ? text.size() : text.size() - last - 1;
  bool may_be_cut = text.size() >= logged_sentence_width && trailing < (spelt ? spelt_word_gap : 1);
  std::vector<std::string> words;
  bool spelling_a_word = false;
  for (const Piece& piece : pieces) {
    bool letter = spelt && piece.text.size() == 1;
    if (letter && spelling_a_word && piece.gap_before < spelt_word_gap) {
      words.back() += piece.text;
    } else {
      words.emplace_back(piece.text);
    }
    spelling_a_word = letter;
  }
  if (may_be_cut && !words.empty()) words.pop_back();
  return words;
}

void count_followers(std::string_view text, const std::string& previous,
                     std::unordered_map<std::string, long>& counts) {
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
  std::unordered_map<std::string, long> counts;
  for (auto text : log_texts) count_followers(text, previous, counts);
  std::vector<std::string_view> words;
  words.reserve(counts.size());
  for (const auto& [word, count] : counts) words.push_back(word);
  // Descending in the utilities' order first; the stable sort by count then
  // keeps that order among words as frequent as each other.
  sort_as_sort_does(words);
  std::reverse(words.begin(), words.end());
  std::vector<std::pair<std::string_view, long>> ranked;
  ranked.reserve(words.size());
  for (auto word : words) ranked.emplace_back(word, counts.find(std::string(word))->second);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (ranked.size() > n) ranked.resize(n);
  std::vector<std::string> chosen;
  for (const auto& [word, count] : ranked) chosen.emplace_back(word);
  return chosen;
}
