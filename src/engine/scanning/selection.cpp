#include "engine/scanning/selection.h"

#include <string>

#include "engine/board/board.h"
#include "engine/system/text.h"

namespace {

// The part of a finished sentence that its log line keeps.
constexpr std::size_t logged_sentence_width = 30;

void add_to_sentence(Board& board, const std::string& text) {
  board.sentence.text_to_add = text.substr(0, entry_width);
  board.scan.is_word_selected = 1;
  enter_into_sentence_box(board);
}

// '#': the prefix in the first prediction field becomes a word of its own.
void enter_first_field(Board& board) {
  std::string text = board.shown.text(widget::field(0));
  std::string text_space = with_dashes(text.substr(0, entry_width));
  if (!text_space.empty()) board.log.write_line("W %s \n", text_space);
  add_to_sentence(board, text);
}

// A prediction field's text as a word, or as a recalled sentence when the
// row lists sentences.
void enter_field(Board& board, int n) {
  std::string text = board.shown.text(widget::field(n));
  std::string text_space = with_dashes(text.substr(0, entry_width));
  board.log.write_line(begins_with(board.scan.selected_char, ' ') ? "D  %s \n" : "W %s \n", text_space);
  add_to_sentence(board, text);
}

// UNDO abandons the word being built; the sentence stays as it is.
void undo(Board& board) {
  {
    BoardLock lock(board.view());
    board.view().paint(widget::single(1), Colour::gray);
  }
  board.sentence.text_to_add.clear();
  board.scan.flagpridict = 0;
  board.scan.strpridict.clear();
  {
    BoardLock lock(board.view());
    clear_fields(board, 0, 4);
    board.view().paint(widget::field(0), Colour::yellow);
  }
  board.scan.scan_mode = 4;
}

void letter_chosen(Board& board) {
  unsigned item = board.scan.iter2 & 3;
  board.scan.selected_char =
      board.shown.text(widget::single_label(static_cast<int>(item))).substr(0, selected_char_width);
  if (item <= 2 && begins_with(board.scan.selected_char, '#')) enter_first_field(board);
  if (item == 0 && begins_with(board.scan.selected_char, ' ')) board.config.spell_mode = 0;
  if (item == 1 && board.scan.selected_char.compare(0, 4, "UNDO") == 0) undo(board);
  if (item == 3) {
    board.scan.flagback = 1;
    board.scan.is_back_selected = 1;
  }
}

void prediction_chosen(Board& board) {
  unsigned item = board.scan.iter3 % static_cast<unsigned>(board.scan.mod_value);
  if (item == 0) {
    board.scan.stg3_back_selected = 1;
  } else if (item >= 2 && item <= 5) {
    enter_field(board, static_cast<int>(item) - 1);
  } else if (item == 6) {
    board.scan.is_more_selected = 1;
  }
}

void erase(Board& board) {
  board.scan.is_word_selected = 0;
  {
    BoardLock lock(board.view());
    board.view().paint(widget::single(5), Colour::gray);
  }
  board.scan.is_erase_selected = 1;
  enter_into_sentence_box(board);
}

// The finished sentence: logged when it has two or more entries, spoken,
// emptied; then the board waits for one more press before it goes on.
void done(Board& board) {
  std::string shown;
  {
    BoardLock lock(board.view());
    board.view().paint(widget::single(4), Colour::green);
  }
  board.scan.iter1 = 0;
  shown = board.shown.text(widget::sentence).substr(0, sentence_width);
  std::string text_space = shown;
  if (text_space.size() >= 2) text_space.pop_back();
  if (text_space.size() > logged_sentence_width) text_space.resize(logged_sentence_width);
  if (text_space.size() >= 2 && board.sentence.current_index >= 2) {
    // The last character stays as it is, a blank included.
    for (std::size_t i = 0; i + 1 < text_space.size(); ++i) {
      if (text_space[i] == ' ') text_space[i] = '-';
    }
    board.log.write_line("D  %s\n", text_space);
  }

  if (board.build().stereo_shift) {
    shift_stereo(board, "R");
  } else {
    board.speech.flagnosound = 1;
  }
  board.trace("Shifted stereo to the right .......................\n");
  read_out(board, shown);
  if (board.build().stereo_shift) shift_stereo(board, "L");
  board.trace("Shifted stereo to the left .......................\n");

  for (int i = 0; i < board.sentence.current_index; ++i) board.sentence.text_array[i].clear();
  board.sentence.current_index = 0;
  board.scan.is_word_selected = 0;
  board.scan.is_done_selected = 1;
  board.scan.prev_scan_mode = 1;

  wait_for_press(board);
  BoardLock lock(board.view());
  board.show_text(widget::sentence, "");
  clear_fields(board, 0, 4);
}

// The decision chain: the first rule that applies sets the next stage.
void choose_next_stage(Board& board) {
  bool spelling = board.config.spell_mode == 1;
  if (board.scan.is_word_selected == 1) {
    board.scan.scan_mode = 4;
  } else if (board.scan.is_more_selected == 1) {
    board.scan.scan_mode = 3;
  } else if (board.scan.stg3_back_selected == 1) {
    board.scan.scan_mode = 2;
  } else if (board.scan.is_back_selected == 1) {
    board.scan.scan_mode = 1;
  } else if (spelling && board.scan.scan_mode == 1) {
    board.scan.scan_mode = 2;
  } else if (spelling && board.scan.scan_mode == 2) {
    // In spell mode the chosen label is an entry of its own.
    board.sentence.text_to_add = board.scan.selected_char;
    enter_into_sentence_box(board);
    board.scan.scan_mode = 4;
  } else if (!spelling) {
    board.scan.scan_mode = (board.scan.scan_mode & 3) + 1;
  } else if (board.scan.is_done_selected == 1) {
    board.scan.scan_mode = 1;
  }
}

}  // namespace

void callback(Board& board) {
  journal_selection(board);
  switch (board.scan.scan_mode) {
    case 2: letter_chosen(board); break;
    case 3: prediction_chosen(board); break;
    case 4:
      if (board.scan.is_selected == 1) {
        erase(board);
      } else {
        done(board);
      }
      break;
    default: break;
  }
  choose_next_stage(board);
}
