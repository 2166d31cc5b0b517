// The sentence being composed: its entries, which the sentence field shows
// joined by blanks.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// The sentence: up to 30 entries, shown joined by blanks in the sentence field.
inline constexpr std::size_t max_entries = 30;
inline constexpr std::size_t entry_width = 154;
inline constexpr std::size_t shown_text_width = 299;
// The part of a finished sentence that its log line keeps.
inline constexpr std::size_t logged_sentence_width = 30;

struct SentenceBuffer {
  std::array<std::string, max_entries> entries;
  // The number of entries, also the next free slot.
  int current_index = 0;
  // The entry that the next add puts into the sentence.
  std::string text_to_add;
};
