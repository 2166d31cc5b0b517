#include <string>

#include "engine/board/build_profile.h"
#include "engine/board/view.h"
#include "engine/config/config.h"
#include "engine/journal/journal.h"
#include "engine/logs/usage_log.h"
#include "engine/scanning/scan_state.h"
#include "engine/scanning/selection.h"
#include "engine/scanning/sentence.h"
#include "engine/speech/speech.h"
#include "engine/switch/input.h"
#include "engine/system/text.h"
#include "engine/system/trace.h"

namespace {

void add_to_sentence(const std::string& text) {
  sentence.text_to_add = text.substr(0, entry_width);
  scan.is_word_selected = 1;
  enter_into_sentence_box();
}

// '#': the prefix in the first prediction field becomes a word of its own.
void enter_first_field() {
  std::string text;
  {
    BoardLock lock(board());
    text = board().text(widget::field(0));
  }
  std::string text_space = with_dashes(text.substr(0, entry_width));
  if (!text_space.empty()) write_log_line("W %s \n", text_space);
  add_to_sentence(text);
}

// A prediction field's text as a word, or as a recalled sentence when the
// row lists sentences.
void enter_field(int n) {
  std::string text;
  {
    BoardLock lock(board());
    text = board().text(widget::field(n));
  }
  std::string text_space = with_dashes(text.substr(0, entry_width));
  write_log_line(begins_with(scan.selected_char, ' ') ? "D  %s \n" : "W %s \n", text_space);
  add_to_sentence(text);
}

// UNDO abandons the word being built; the sentence stays as it is.
void undo() {
  {
    BoardLock lock(board());
    board().paint(widget::single(1), Colour::gray);
  }
  sentence.text_to_add.clear();
  scan.flagpridict = 0;
  scan.strpridict.clear();
  {
    BoardLock lock(board());
    clear_fields(0, 4);
    board().paint(widget::field(0), Colour::yellow);
  }
  scan.scan_mode = 4;
}

void letter_chosen() {
  unsigned item = scan.iter2 & 3;
  {
    BoardLock lock(board());
    scan.selected_char = board().text(widget::single_label(static_cast<int>(item))).substr(0, selected_char_width);
  }
  if (item <= 2 && begins_with(scan.selected_char, '#')) enter_first_field();
  if (item == 0 && begins_with(scan.selected_char, ' ')) spell_mode = 0;
  if (item == 1 && scan.selected_char.compare(0, 4, "UNDO") == 0) undo();
  if (item == 3) {
    scan.flagback = 1;
    scan.is_back_selected = 1;
  }
}

void prediction_chosen() {
  unsigned item = scan.iter3 % static_cast<unsigned>(scan.mod_value);
  if (item == 0) {
    scan.stg3_back_selected = 1;
  } else if (item >= 2 && item <= 5) {
    enter_field(static_cast<int>(item) - 1);
  } else if (item == 6) {
    scan.is_more_selected = 1;
  }
}

void erase() {
  scan.is_word_selected = 0;
  {
    BoardLock lock(board());
    board().paint(widget::single(5), Colour::gray);
  }
  scan.is_erase_selected = 1;
  enter_into_sentence_box();
}

// The finished sentence: logged when it has two or more entries, spoken,
// emptied; then the board waits for one more press before it goes on.
void done() {
  std::string shown;
  {
    BoardLock lock(board());
    board().paint(widget::single(4), Colour::green);
  }
  scan.iter1 = 0;
  {
    BoardLock lock(board());
    shown = board().text(widget::sentence).substr(0, sentence_width);
  }
  std::string text_space = shown;
  if (text_space.size() >= 2) text_space.pop_back();
  if (text_space.size() > logged_sentence_width) text_space.resize(logged_sentence_width);
  if (text_space.size() >= 2 && sentence.current_index >= 2) {
    // The last character stays as it is, a blank included.
    for (std::size_t i = 0; i + 1 < text_space.size(); ++i) {
      if (text_space[i] == ' ') text_space[i] = '-';
    }
    write_log_line("D  %s\n", text_space);
  }

  if (build().stereo_shift) {
    shift_stereo("R");
  } else {
    flagnosound = 1;
  }
  trace("Shifted stereo to the right .......................\n");
  read_out(shown);
  if (build().stereo_shift) shift_stereo("L");
  trace("Shifted stereo to the left .......................\n");

  for (int i = 0; i < sentence.current_index; ++i) sentence.text_array[i].clear();
  sentence.current_index = 0;
  scan.is_word_selected = 0;
  scan.is_done_selected = 1;
  scan.prev_scan_mode = 1;

  wait_for_press();
  BoardLock lock(board());
  board().set_text(widget::sentence, "");
  clear_fields(0, 4);
}

// The decision chain: the first rule that applies sets the next stage.
void choose_next_stage() {
  bool spelling = spell_mode == 1;
  if (scan.is_word_selected == 1) {
    scan.scan_mode = 4;
  } else if (scan.is_more_selected == 1) {
    scan.scan_mode = 3;
  } else if (scan.stg3_back_selected == 1) {
    scan.scan_mode = 2;
  } else if (scan.is_back_selected == 1) {
    scan.scan_mode = 1;
  } else if (spelling && scan.scan_mode == 1) {
    scan.scan_mode = 2;
  } else if (spelling && scan.scan_mode == 2) {
    // In spell mode the chosen label is an entry of its own.
    sentence.text_to_add = scan.selected_char;
    enter_into_sentence_box();
    scan.scan_mode = 4;
  } else if (!spelling) {
    scan.scan_mode = (scan.scan_mode & 3) + 1;
  } else if (scan.is_done_selected == 1) {
    scan.scan_mode = 1;
  }
}

}  // namespace

void callback() {
  journal_selection();
  switch (scan.scan_mode) {
    case 2: letter_chosen(); break;
    case 3: prediction_chosen(); break;
    case 4:
      if (scan.is_selected == 1) {
        erase();
      } else {
        done();
      }
      break;
    default: break;
  }
  choose_next_stage();
}
