#include "engine/scanning/sentence.h"
#include "engine/board/view.h"
#include "engine/config/profile.h"
#include "engine/journal/journal.h"
#include "engine/logs/personal_dictionary.h"
#include "engine/logs/usage_log.h"
#include "engine/scanning/scan_state.h"

SentenceBuffer sentence;

namespace {

std::string shown_text() {
  std::string concatenated_text;
  for (int i = 0; i < sentence.current_index; ++i) {
    const std::string& entry = sentence.text_array[i];
    if (!entry.empty()) concatenated_text += entry + ' ';
  }
  return concatenated_text;
}

// An add past the 30th entry, or one that would make the shown text longer
// than 299 characters, is refused: the sentence stays as it is.
bool room_for(const std::string& entry) {
  if (sentence.current_index >= static_cast<int>(max_entries)) return false;
  std::size_t grows_by = entry.empty() ? 0 : entry.size() + 1;
  return shown_text().size() + grows_by <= shown_text_width;
}

}  // namespace

void enter_into_sentence_box() {
  if (scan.is_erase_selected == 0) {
    std::string entry = sentence.text_to_add.substr(0, entry_width);
    if (room_for(entry)) sentence.text_array[sentence.current_index++] = entry;
  } else if (sentence.current_index > 0) {
    sentence.text_array[--sentence.current_index].clear();
  }

  std::string concatenated_text = shown_text();
  {
    BoardLock lock(board());
    board().set_text(widget::sentence, concatenated_text);
  }
  journal_sentence_changed();

  LogPause reader;
  update_user_dictionary(dir_name);
}
