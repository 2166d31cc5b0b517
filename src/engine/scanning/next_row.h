// Where the row of next words belongs in a sentence, and the word it follows.
#pragma once

#include <string>

#include "engine/model/sentence_buffer.h"

// Whether the sentence stands at the start of a word once an entry has been
// made: always in word mode, where every entry is a word; in spell mode at
// the start of the sentence, after the blanks and after a whole word, never
// after a single letter.
bool at_word_start(const SentenceBuffer& sentence, bool spelling);

// The word that the next word follows: the last word of the sentence; in
// spell mode the letters spelt since the last blanks, or the whole word
// entered last. Empty at the start of the sentence.
std::string previous_word(const SentenceBuffer& sentence, bool spelling);

// The word before that, in word mode: the word before the last of the
// sentence's entries (within one entry of several words, or in the entry
// before). Empty when there is none.
std::string word_before_previous(const SentenceBuffer& sentence);
