#include "tools/sim/board_room.h"

#include <sstream>

#include "engine/scanning/sentence.h"

namespace {

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string held_by_board(const std::string& sentence, bool spelling) {
  // A spelled entry shows as at most the blanks' label and a blank: far
  // within the shown width, so only the number of entries counts.
  if (spelling)
    return sentence.size() <= max_entries ? sentence : without_trailing_blanks(sentence.substr(0, max_entries));
  std::string held;
  std::size_t entries = 0, shown = 0;
  std::istringstream in(sentence);
  for (std::string word; in >> word;) {
    if (entries == max_entries || word.size() > entry_width || shown + word.size() + 1 > shown_text_width) break;
    held += (held.empty() ? "" : " ") + word;
    ++entries;
    shown += word.size() + 1;
  }
  return held;
}
