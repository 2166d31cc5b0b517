#include "engine/prediction/next_words.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/logs/log_line.h"
#include "engine/model/sentence_buffer.h"
#include "engine/system/collation.h"

namespace {

bool separates(char c) { return c == '-' || c == ' '; }

// A sentence written in spell mode is logged as its entries: each letter one
// of its own, one separator apart, and between two words the entry of blanks,
// which puts several separators between them.
constexpr std::size_t spelt_word_gap = 3;

struct Piece {
  std::string_view text;
  std::size_t gap_before;
};

void pieces_of(std::string_view text, std::vector<Piece>& pieces) {
  pieces.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = at;
    while (at < text.size() && separates(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !separates(text[end])) ++end;
    if (end > at) pieces.push_back({text.substr(at, end - at), at - start});
    at = end;
  }
}

bool is_spelt(const std::vector<Piece>& pieces) {
  bool letters_only = pieces.size() >= 2;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0 && pieces[i].gap_before >= spelt_word_gap) return true;
    letters_only = letters_only && pieces[i].text.size() == 1;
  }
  return letters_only;
}

// Kept from one line to the next, so that a folder of years is read without
// an allocation for every word.
struct LineBuffers {
  std::vector<Piece> pieces;
  std::vector<std::string> words;
  std::size_t count = 0;
};

// The words of a sentence line's text, less a last word the log may have
// cut, as the first `count` of `words`. The letters of a spelt word are
// joined into it; a whole word entered in spell mode stands on its own.
void sentence_words(std::string_view text, LineBuffers& b) {
  pieces_of(text, b.pieces);
  bool spelt = is_spelt(b.pieces);
  // A spelt word goes on past a single separator: only the blanks' entry
  // ends it.
  std::size_t last = text.find_last_not_of("- ");
  std::size_t trailing = last == std::string_view::npos ? text.size() : text.size() - last - 1;
  bool may_be_cut = text.size() >= logged_sentence_width && trailing < (spelt ? spelt_word_gap : 1);
  b.count = 0;
  bool spelling_a_word = false;
  for (const Piece& piece : b.pieces) {
    bool letter = spelt && piece.text.size() == 1;
    if (letter && spelling_a_word && piece.gap_before < spelt_word_gap) {
      b.words[b.count - 1] += piece.text;
    } else {
      if (b.count == b.words.size()) b.words.emplace_back();
      b.words[b.count++].assign(piece.text);
    }
    spelling_a_word = letter;
  }
  if (may_be_cut && b.count > 0) --b.count;
}

void count_followers(std::string_view text, const std::string& before, const std::string& previous,
                     std::unordered_map<std::string, long>& counts, LineBuffers& b) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    auto logged = logged_sentence(line);
    if (!logged) continue;
    sentence_words(*logged, b);
    if (b.count == 0) continue;
    if (previous.empty()) {
      ++counts[b.words[0]];
      continue;
    }
    for (std::size_t i = 0; i + 1 < b.count; ++i) {
      if (b.words[i] != previous) continue;
      if (before.empty() || (i > 0 && b.words[i - 1] == before)) ++counts[b.words[i + 1]];
    }
  }
}

std::vector<std::string> ranked_followers(const std::vector<std::string_view>& log_texts, const std::string& before,
                                          const std::string& previous, std::size_t n) {
  std::unordered_map<std::string, long> counts;
  LineBuffers buffers;
  for (auto text : log_texts) count_followers(text, before, previous, counts, buffers);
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

}  // namespace

std::vector<std::string> next_words(const std::vector<std::string_view>& log_texts, const std::string& previous,
                                    std::size_t n) {
  return ranked_followers(log_texts, "", previous, n);
}

std::vector<std::string> next_words_after_pair(const std::vector<std::string_view>& log_texts,
                                               const std::string& before, const std::string& previous, std::size_t n) {
  if (before.empty() || previous.empty()) return {};
  return ranked_followers(log_texts, before, previous, n);
}

std::vector<std::string> next_words_in_context(const std::vector<std::string_view>& log_texts,
                                               const std::string& before, const std::string& previous, std::size_t n) {
  std::vector<std::string> words = next_words_after_pair(log_texts, before, previous, n);
  if (words.size() >= n) return words;
  std::unordered_set<std::string> taken(words.begin(), words.end());
  for (auto& word : next_words(log_texts, previous, n)) {
    if (words.size() >= n) break;
    if (taken.insert(word).second) words.push_back(std::move(word));
  }
  return words;
}
