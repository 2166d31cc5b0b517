// The sentence being composed: its entries, and the sentence field that shows
// them joined by blanks.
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
  std::array<std::string, max_entries> text_array;
  // The number of entries, also the next free slot.
  int current_index = 0;
  // The entry that the next add puts into the sentence.
  std::string text_to_add;
};

class Board;

// Adds `text_to_add` as the last entry, or erases the last entry while
// is_erase_selected is 1; then shows the sentence and brings the personal
// dictionary up to date. An entry that does not fit is answered by speaking
// "sentence full", and the field shows the sign that the sentence is full
// until an erase or an entry that fits.
void enter_into_sentence_box(Board& board);

// Whether the sentence takes `text` as its next entry (cut to the entry's
// width as an add cuts it).
bool has_room_for(const Board& board, const std::string& text);
