// The size of a sentence as the journal records it, without its words.
#pragma once

#include <array>
#include <string_view>

#include "engine/model/sentence_buffer.h"

struct SentenceSize {
  int entries = 0;
  // A run of entries spelt letter by letter is one word; any other entry
  // counts the words it holds (separated by blanks or dashes).
  int words = 0;
  // Characters other than blanks.
  int characters = 0;
};

// The characters of a text as the journal, the progress report and kivo-sim
// count them: every one but the blanks.
int characters_of(std::string_view text);

// `spelt[i]` is true when entry i is a single letter chosen in spell mode.
SentenceSize measure_sentence(const SentenceBuffer& s, const std::array<bool, max_entries>& spelt);
