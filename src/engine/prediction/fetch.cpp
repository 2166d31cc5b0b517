/*
 * Walks the list's text to one line and cuts that line down to its entry.
 */
#include "engine/prediction/fetch.h"

#include "engine/logs/log_line.h"
#include "engine/model/sentence_buffer.h"
#include "engine/system/text.h"

std::string line_at(const std::string& text, int pos) {
  std::string line;
  std::size_t start = 0;
  for (int i = 0; i < pos && start < text.size(); ++i) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line = text.substr(start, end - start) + '\n';
    start = end + 1;
  }
  return line;
}

// The first word is taken while '-' still joins it; with blanks restored earlier, "a-b" would end
// at "a".
std::string entry_of_line(const std::string& line) { return blanks_restored(first_word(line).substr(0, entry_width)); }
