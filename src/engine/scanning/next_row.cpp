/*
 * Looks back over the entries before current_index to tell whether a word has just ended and which
 * words come before the next one. In spell mode an entry of one non-blank character counts as a
 * letter and is joined with its neighbours; a longer entry is read as text whose last word counts.
 * The sentence is read and not changed.
 */
#include "engine/scanning/next_row.h"

#include <algorithm>
#include <vector>

namespace {

bool is_blank(const std::string& entry) { return entry.find_first_not_of(' ') == std::string::npos; }

bool is_spelt_letter(const std::string& entry) { return entry.size() == 1 && entry[0] != ' '; }

// The last word of an entry (empty for blanks).
std::string last_word_of(const std::string& entry) {
  // Trailing blanks are passed over first: for "go home " last is 6, the blank before it is at 2,
  // and substr(3, 4) gives "home".
  std::size_t last = entry.find_last_not_of(' ');
  if (last == std::string::npos) return "";
  std::size_t blank = entry.rfind(' ', last);
  std::size_t begin = blank == std::string::npos ? 0 : blank + 1;
  return entry.substr(begin, last + 1 - begin);
}

}  // namespace

bool at_word_start(const SentenceBuffer& sentence, bool spelling) {
  if (!spelling || sentence.current_index == 0) return true;
  return !is_spelt_letter(sentence.entries[sentence.current_index - 1]);
}

std::string previous_word(const SentenceBuffer& sentence, bool spelling) {
  int i = sentence.current_index - 1;
  while (i >= 0 && is_blank(sentence.entries[i])) --i;
  if (i < 0) return "";
  if (!spelling || !is_spelt_letter(sentence.entries[i])) return last_word_of(sentence.entries[i]);
  // Goes back to the first letter of the run: the entries "the", "c", "a" give "ca", because the
  // longer entry stops the walk.
  int first = i;
  while (first > 0 && is_spelt_letter(sentence.entries[first - 1])) --first;
  std::string word;
  for (int k = first; k <= i; ++k) word += sentence.entries[k];
  return word;
}

std::string word_before_previous(const SentenceBuffer& sentence) {
  std::vector<std::string> words;
  for (int i = 0; i < sentence.current_index; ++i) {
    const std::string& entry = sentence.entries[i];
    for (std::size_t at = 0; at < entry.size();) {
      // find gives npos when no blank is left; min turns that into the entry's end, so the last
      // word is still cut and the loop then stops.
      std::size_t end = std::min(entry.find(' ', at), entry.size());
      if (end > at) words.push_back(entry.substr(at, end - at));
      at = end + 1;
    }
  }
  return words.size() >= 2 ? words[words.size() - 2] : "";
}
