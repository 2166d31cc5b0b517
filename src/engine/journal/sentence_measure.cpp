/*
 * Sums entries, words and characters over the sentence, skipping empty entries, which do not break
 * a spelt run either.
 */
#include "engine/journal/sentence_measure.h"

namespace {

bool separates(char c) { return c == ' ' || c == '-'; }

int words_in(const std::string& text) {
  int words = 0;
  bool in_word = false;
  for (char c : text) {
    // Counts a word at its first character, so repeated blanks or dashes add nothing.
    if (!separates(c) && !in_word) ++words;
    in_word = !separates(c);
  }
  return words;
}

}  // namespace

int characters_of(std::string_view text) {
  int characters = 0;
  for (char c : text) characters += c == ' ' ? 0 : 1;
  return characters;
}

SentenceSize measure_sentence(const SentenceBuffer& s, const std::array<bool, max_entries>& spelt) {
  SentenceSize size;
  bool spelling = false;
  for (int i = 0; i < s.current_index; ++i) {
    const std::string& entry = s.entries[i];
    if (entry.empty()) continue;
    ++size.entries;
    size.characters += characters_of(entry);
    bool letter = spelt[i];
    // Only the first letter of a run counts: spelt "c", "a", "t" make one word.
    if (!(letter && spelling)) size.words += words_in(entry);
    spelling = letter;
  }
  return size;
}
