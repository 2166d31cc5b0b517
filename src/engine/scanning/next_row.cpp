#include "engine/scanning/next_row.h"

namespace {

bool is_blank(const std::string& entry) { return entry.find_first_not_of(' ') == std::string::npos; }

bool is_spelt_letter(const std::string& entry) { return entry.size() == 1 && entry[0] != ' '; }

// The entry holds a character other than a blank.
std::string last_word_of(const std::string& entry) {
  std::size_t end = entry.find_last_not_of(' ') + 1;
  std::size_t blank = entry.rfind(' ', end - 1);
  std::size_t begin = blank == std::string::npos ? 0 : blank + 1;
  return entry.substr(begin, end - begin);
}

}  // namespace

bool at_word_start(const SentenceBuffer& sentence, bool spelling) {
  if (!spelling || sentence.current_index == 0) return true;
  return !is_spelt_letter(sentence.text_array[sentence.current_index - 1]);
}

std::string previous_word(const SentenceBuffer& sentence, bool spelling) {
  int i = sentence.current_index - 1;
  while (i >= 0 && is_blank(sentence.text_array[i])) --i;
  if (i < 0) return "";
  if (!spelling || !is_spelt_letter(sentence.text_array[i])) return last_word_of(sentence.text_array[i]);
  std::string word;
  for (; i >= 0 && is_spelt_letter(sentence.text_array[i]); --i) word.insert(0, sentence.text_array[i]);
  return word;
}
