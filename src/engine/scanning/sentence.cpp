#include "engine/scanning/sentence.h"

#include "engine/logs/personal_dictionary.h"
#include "engine/scanning/board_parts.h"
#include "engine/speech/speech.h"

static_assert(shown_text_width + full_sign.size() <= sentence_width, "the field shows a full sentence whole");

namespace {

std::string shown_text(const SentenceBuffer& sentence) {
  std::string concatenated_text;
  for (int i = 0; i < sentence.current_index; ++i) {
    const std::string& entry = sentence.entries[i];
    if (!entry.empty()) concatenated_text += entry + ' ';
  }
  return concatenated_text;
}

// An add past the 30th entry, or one that would make the shown text longer
// than 299 characters, is refused: the sentence stays as it is, and is full.
bool room_for(const SentenceBuffer& sentence, const std::string& entry) {
  if (sentence.current_index >= static_cast<int>(max_entries)) return false;
  std::size_t grows_by = entry.empty() ? 0 : entry.size() + 1;
  return shown_text(sentence).size() + grows_by <= shown_text_width;
}

}  // namespace

bool has_room_for(const BoardParts& board, const std::string& text) { return has_room_for(board.sentence, text); }

bool has_room_for(const SentenceBuffer& sentence, const std::string& text) {
  return room_for(sentence, text.substr(0, entry_width));
}

void change_sentence(BoardParts& board, SentenceChange change) {
  bool refused = false;
  if (change == SentenceChange::add) {
    std::string entry = board.sentence.text_to_add.substr(0, entry_width);
    refused = !room_for(board.sentence, entry);
    if (!refused) board.sentence.entries[board.sentence.current_index++] = entry;
  } else if (board.sentence.current_index > 0) {
    board.sentence.entries[--board.sentence.current_index].clear();
  }

  // While the sentence refuses what is chosen, the field says so with the
  // sentence; an erase, or an entry that fits, takes the sign away.
  std::string concatenated_text = shown_text(board.sentence);
  {
    BoardLock lock(board.view());
    board.show_sentence(concatenated_text, refused);
  }
  board.events.tell({BoardEventKind::sentence_changed, board.scan.stage, 0, SelectionKind::group, &board.sentence});
  // The person is told, once for each entry that did not fit; the scan offers
  // DONE and ERASE next, as after any entry.
  if (refused) board.speech.read_out("SENTENCE FULL");

  LogPause reader(board.log);
  board.dictionary.update(board.dir_name);
}
