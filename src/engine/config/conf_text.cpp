/*
 * Splits configuration text into words, pairs them by position, and uses the byte ranges of the
 * pairs to put new values into an otherwise copied text. with_values takes its pairs from
 * conf_pairs and matches them to table rows through pair_sets, while value_in leaves the whole
 * reading to read_conf. The ranges hold only for the text they were computed from.
 */
#include "engine/config/conf_text.h"

#include <algorithm>
#include <strings.h>

#include "engine/config/conf_reader.h"

namespace {

// The reader keeps at most this many characters of a word.
constexpr std::size_t word_width = 29;

// The blanks of the reader's stream in the C locale.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A half-open byte range of the text, never empty: "time 800" gives {0, 4} and {5, 8}.
struct Word {
  std::size_t begin;
  std::size_t end;
};

std::vector<Word> words_of(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i == text.size()) break;
    std::size_t begin = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    words.push_back({begin, i});
  }
  return words;
}

// Shortens only the copy; the Word keeps its full range, so a longer value is still replaced
// whole.
std::string cut(std::string_view text, Word w) {
  return std::string(text.substr(w.begin, std::min(w.end - w.begin, word_width)));
}

// The reader compares words as C strings: a NUL byte ends a key or a choice.
std::string_view up_to_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

bool same_text(std::string_view a, std::string_view b) {
  a = up_to_nul(a);
  b = up_to_nul(b);
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::vector<std::string_view> choices_of(const SettingRow& row) {
  std::vector<std::string_view> choices;
  std::string_view rest = row.choices;
  while (!rest.empty()) {
    std::size_t blank = rest.find(' ');
    choices.push_back(rest.substr(0, blank));
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  }
  return choices;
}

std::vector<ConfPair> conf_pairs(std::string_view text) {
  std::vector<ConfPair> pairs;
  auto words = words_of(text);
  // Stops short of a key alone at the end: five words give two pairs.
  for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
    pairs.push_back({cut(text, words[i]), cut(text, words[i + 1]), words[i + 1].begin, words[i + 1].end});
  }
  return pairs;
}

bool pair_sets(const ConfPair& pair, const SettingRow& row) {
  if (row.kind == SettingKind::group) {
    // The length is checked first so that key[5] exists. Characters after the sixth do not count:
    // "LABEL12" sets the row of "label1".
    return pair.key.size() >= 6 && same_text(std::string_view(pair.key).substr(0, 5), "label") &&
           pair.key[5] == row.key[5];
  }
  return same_text(pair.key, row.key);
}

std::string value_in(std::string_view text, const SettingRow& row) {
  // The index comes from the row's address, so `row` must be the element of setting_table itself,
  // not a copy.
  auto given =
      read_conf(text, Configuration{}, ReadUntil::end, {}).given[static_cast<std::size_t>(&row - setting_table.data())];
  return given.value_or(std::string(row.default_value));
}

std::string with_values(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& values) {
  auto pairs = conf_pairs(text);
  struct Replacement {
    std::size_t begin, end;
    const std::string* value;
  };
  std::vector<Replacement> replacements;
  std::string added;
  // Each key may come only once in `values`: a second replacement of the same word would write its
  // value right behind the first.
  for (const auto& [key, value] : values) {
    const SettingRow& row = setting_row(key);
    bool found = false;
    for (const auto& pair : pairs) {
      if (!pair_sets(pair, row)) continue;
      replacements.push_back({pair.value_begin, pair.value_end, &value});
      found = true;
    }
    if (!found && value != row.default_value) added += std::string(row.key) + ' ' + value + '\n';
  }
  std::sort(replacements.begin(), replacements.end(), [](auto& a, auto& b) { return a.begin < b.begin; });

  // New lines go after the last pair: before a key that stands alone at the
  // end, which the reader would otherwise pair with the first new word.
  auto words = words_of(text);
  std::size_t insert_at = words.size() % 2 == 1 ? words.back().begin : text.size();
  // Without the line feed the new key would run into the last word, "time 800" becoming "time
  // 800next".
  if (!added.empty() && insert_at == text.size() && !text.empty() && text.back() != '\n') added = "\n" + added;

  std::string out;
  std::size_t at = 0;
  auto copy_to = [&](std::size_t end) {
    if (at < end) out.append(text.substr(at, end - at));
    at = std::max(at, end);
  };
  for (const auto& r : replacements) {
    copy_to(r.begin);
    out += *r.value;
    // Skips the old value. With 900 for "time 800\n", "time " is copied, "900" added, and copying
    // goes on at byte 8 with the line feed.
    at = r.end;
  }
  copy_to(insert_at);
  out += added;
  copy_to(text.size());
  return out;
}
