#include "engine/scanning/sentence.h"

#include "engine/board/board.h"
#include "engine/logs/personal_dictionary.h"

namespace {

std::string shown_text(const Board& board) {
  std::string concatenated_text;
  for (int i = 0; i < board.sentence.current_index; ++i) {
    const std::string& entry = board.sentence.text_array[i];
    if (!entry.empty()) concatenated_text += entry + ' ';
  }
  return concatenated_text;
}

// An add past the 30th entry, or one that would make the shown text longer
// than 299 characters, is refused: the sentence stays as it is.
bool room_for(const Board& board, const std::string& entry) {
  if (board.sentence.current_index >= static_cast<int>(max_entries)) return false;
  std::size_t grows_by = entry.empty() ? 0 : entry.size() + 1;
  return shown_text(board).size() + grows_by <= shown_text_width;
}

}  // namespace

void enter_into_sentence_box(Board& board) {
  if (board.scan.is_erase_selected == 0) {
    std::string entry = board.sentence.text_to_add.substr(0, entry_width);
    if (room_for(board, entry)) board.sentence.text_array[board.sentence.current_index++] = entry;
  } else if (board.sentence.current_index > 0) {
    board.sentence.text_array[--board.sentence.current_index].clear();
  }

  std::string concatenated_text = shown_text(board);
  {
    BoardLock lock(board.view());
    board.show_text(widget::sentence, concatenated_text);
  }
  journal_sentence_changed(board);

  LogPause reader(board.log);
  update_user_dictionary(board, board.dir_name);
}
