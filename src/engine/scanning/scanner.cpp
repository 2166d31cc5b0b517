#include <string>

#include "engine/board/view.h"
#include "engine/config/config.h"
#include "engine/journal/journal.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/group_announcement.h"
#include "engine/scanning/rest.h"
#include "engine/scanning/scan_state.h"
#include "engine/scanning/scanner.h"
#include "engine/scanning/selection.h"
#include "engine/speech/safe_text.h"
#include "engine/speech/speech.h"
#include "engine/switch/input.h"
#include "engine/switch/settings.h"
#include "engine/system/stop_request.h"
#include "engine/system/text.h"
#include "engine/system/trace.h"

namespace {

constexpr int groups = 10;
constexpr int fields = 5;

// The text that a group's character at `position` (0, 1, 2) puts on its
// letter button: a '1' first, a '2' second and a '3' third (the built-in
// tenth group) stand for " TEMP", "UNDO" and the label of blanks.
std::string letter_label(const std::string& group, std::size_t position) {
  if (position >= group.size()) return "";
  char c = group[position];
  if (position == 0 && c == '1') return " TEMP";
  if (position == 1 && c == '2') return "UNDO";
  if (position == 2 && c == '3') return "     ";
  return std::string(1, c);
}

// Every item is offered the same way: the highlight is already shown, the
// item is spoken, one dwell is waited; true on a press.
bool offer(const std::string& spoken) {
  journal_item_offered();
  read_out(spoken);
  return check_for_user_input() == 1;
}

}  // namespace

void Scanner::pass() {
  if (scan.scan_mode != 1) silent_groups_ = 0;
  switch (scan.scan_mode) {
    case 1: group_pass(); break;
    case 2: letter_pass(); break;
    case 3: prediction_pass(); break;
    case 4: done_erase_pass(); break;
    default: break;
  }
}

void button_selection() {
  Scanner scanner;
  while (!stop_requested()) scanner.pass();
}

// Stage 1: two half-steps on every group, one that offers it and one that
// takes the highlight off and moves on.
void Scanner::group_pass() {
  {
    BoardLock lock(board());
    if (scan.flagback == 1) {
      step_back();
      scan.flagback = 0;
    }
    for (int i = 2; i <= 5; ++i) board().paint(widget::single(i), Colour::gray);
  }
  scan.is_word_selected = 0;
  scan.is_more_selected = 0;
  scan.is_back_selected = 0;

  if (group_step_.what == 0) {
    unsigned g = scan.iter1 % groups;
    if (g == 0) g = groups;
    const std::string& group = label[g - 1];
    {
      BoardLock lock(board());
      board().paint(widget::group(group_step_.index), Colour::red);
      group_step_.what = 1;
      for (int i = 0; i < 3; ++i) board().set_text(widget::single_label(i), letter_label(group, i));
    }
    journal_item_offered();
    if (is_function_group(group)) {
      say_word(function_group_cue);
    } else {
      spell_out(group);
    }
    if (check_for_user_input() == 1) {
      silent_groups_ = 0;
      callback();
    } else if (rest_is_due()) {
      rest_until_press(group_step_.index);
      // The next half-step moves on to the first group.
      scan.iter1 = 0;
    }
  } else {
    {
      BoardLock lock(board());
      board().paint(widget::group(group_step_.index), Colour::gray);
      group_step_.index = static_cast<int>(scan.iter1 % groups);
      ++scan.iter1;
    }
    group_step_.what = 0;
  }
  scan.iter2 = 0;
}

bool Scanner::rest_is_due() {
  if (switch_settings.rest_cycles == 0) return false;
  if (++silent_groups_ < static_cast<long>(switch_settings.rest_cycles) * groups) return false;
  silent_groups_ = 0;
  return true;
}

// After the letter-row BACK the scan resumes two groups before the chosen one.
void Scanner::step_back() {
  scan.iter1 = scan.iter1 < 3 ? scan.iter1 + groups - 3 : scan.iter1 - 3;
  group_step_.index -= 3;
  if (group_step_.index < 0) group_step_.index += groups;
}

// Stage 2: the three letters of the chosen group and the letter-row BACK.
void Scanner::letter_pass() {
  scan.stg3_back_selected = 0;
  {
    BoardLock lock(board());
    for (int i = 0; i < groups; ++i) board().paint(widget::group(i), Colour::gray);
    board().paint(widget::back, Colour::gray);
  }

  unsigned k = scan.iter2 & 3;
  std::string spoken;
  {
    BoardLock lock(board());
    board().paint(widget::single(static_cast<int>(k)), Colour::red);
    board().paint(widget::single(static_cast<int>((k + 3) & 3)), Colour::gray);
    spoken = board().text(widget::single_label(static_cast<int>(k)));
  }
  if (offer(spoken)) callback();
  if (k == 3 && scan.is_back_selected == 0) {
    scan.prev_scan_mode = 2;
    scan.scan_mode = 4;
  }
  ++scan.iter2;

  scan.iter3 = 1;
  label_iter_ = 1;
  scan.mod_value = 7;
}

// Stage 3: BACK, the prefix in field 0, the words in fields 1 to 4 and MORE.
void Scanner::prediction_pass() {
  {
    BoardLock lock(board());
    for (int i = 0; i < 6; ++i) board().paint(widget::single(i), Colour::gray);
  }
  if (scan.iter3 == 1) query_first_page();

  if (static_cast<unsigned>(label_iter_) > word_count_ && word_count_ <= 4) {
    // The whole list fits on the first page: no MORE.
    scan.is_more_selected = 0;
    scan.mod_value = static_cast<int>(word_count_) + 2;
  } else if (scan.is_more_selected == 1) {
    turn_page();
    scan.is_more_selected = 0;
    scan.iter3 = 1;
    BoardLock lock(board());
    board().paint(widget::more, Colour::gray);
  }

  if (begins_with(scan.selected_char, ' ')) {
    // Sentences: the blank prefix itself is never offered.
    if (scan.iter3 % static_cast<unsigned>(scan.mod_value) == 1) scan.iter3 = 2;
    BoardLock lock(board());
    grey_fields(1, 4);
    board().paint(widget::more, Colour::gray);
    board().paint(widget::back, Colour::gray);
  }

  prediction_item(scan.iter3 % static_cast<unsigned>(scan.mod_value));
  ++scan.iter3;
}

void Scanner::query_first_page() {
  word_count_ = static_cast<unsigned>(init_query(take_query_prefix(scan)));
  {
    BoardLock lock(board());
    board().set_text(widget::field(0), scan.selected_char);
  }
  if (word_count_ == 0) {
    BoardLock lock(board());
    clear_fields(1, 4);
    return;
  }
  for (int n = 1; n <= 4; ++n) {
    std::string returnString = run_query(label_iter_);
    ++label_iter_;
    BoardLock lock(board());
    board().set_text(widget::field(n), shown_text(returnString));
  }
}

// MORE: the next four results from label_iter on. The cycle offers BACK,
// field 0 and exactly the fields that hold a word, and MORE while results
// remain beyond this page.
void Scanner::turn_page() {
  int shown = 0;
  for (int n = 1; n <= 4; ++n) {
    bool have_result = static_cast<unsigned>(label_iter_) <= word_count_;
    std::string returnString;
    if (have_result) {
      returnString = run_query(label_iter_);
      ++label_iter_;
      ++shown;
    }
    BoardLock lock(board());
    board().set_text(widget::field(n), have_result ? shown_text(returnString) : "");
  }
  bool more_remain = static_cast<unsigned>(label_iter_) <= word_count_;
  scan.mod_value = more_remain ? 7 : shown + 2;
}

void Scanner::prediction_item(unsigned k) {
  if (k == 0) {
    {
      BoardLock lock(board());
      board().paint(widget::back, Colour::red);
      grey_fields(0, 4);
      board().paint(widget::more, Colour::gray);
      board().paint(widget::field(0), Colour::yellow);
    }
    if (!offer("BACK")) return;
    if (scan.flagpridict == 1) {
      if (!scan.strpridict.empty()) scan.strpridict.pop_back();
      BoardLock lock(board());
      board().set_text(widget::field(0), scan.strpridict);
      board().paint(widget::field(0), Colour::yellow);
    } else {
      BoardLock lock(board());
      clear_fields(0, 4);
    }
    callback();
  } else if (k == 1) {
    std::string spacestr;
    {
      BoardLock lock(board());
      board().paint(widget::field(0), Colour::red);
      grey_fields(1, 4);
      board().paint(widget::more, Colour::gray);
      board().paint(widget::back, Colour::gray);
      spacestr = with_dashes(board().text(widget::field(0)));
    }
    if (!offer(spacestr)) return;
    // The user keeps the prefix and goes on choosing letters from the first group.
    scan.iter1 = 0;
    scan.flagpridict = 1;
    scan.strpridict = spacestr.substr(0, query_width);
    {
      // Red marks the item on offer; the groups are on offer next.
      BoardLock lock(board());
      board().paint(widget::field(0), Colour::yellow);
    }
    scan.scan_mode = 0;
    trace("before callback\n");
    callback();
    trace("after callback\n");
  } else if (k <= 5) {
    int n = static_cast<int>(k) - 1;
    std::string spacestr;
    {
      BoardLock lock(board());
      board().paint(widget::field(n), Colour::red);
      for (int other = 0; other < fields; ++other) {
        if (other != n) board().paint(widget::field(other), Colour::gray);
      }
      board().paint(widget::more, Colour::gray);
      board().paint(widget::back, Colour::gray);
      board().paint(widget::field(0), Colour::yellow);
      spacestr = with_dashes(board().text(widget::field(n)));
    }
    if (offer(spacestr)) callback();
  } else {
    {
      BoardLock lock(board());
      board().paint(widget::more, Colour::red);
      grey_fields(0, 4);
      board().paint(widget::back, Colour::gray);
      board().paint(widget::field(0), Colour::yellow);
    }
    if (offer("MORE")) callback();
  }
}

// Stage 4: DONE, then ERASE; the pass itself decides where the scan goes next.
void Scanner::done_erase_pass() {
  {
    BoardLock lock(board());
    grey_fields(0, 4);
    board().paint(widget::more, Colour::gray);
    board().paint(widget::back, Colour::gray);
    board().paint(widget::field(0), Colour::yellow);
  }
  {
    BoardLock lock(board());
    for (int i = 0; i <= 3; ++i) board().paint(widget::single(i), Colour::gray);
  }

  scan.is_selected = 0;
  std::string spoken;
  {
    BoardLock lock(board());
    board().paint(widget::single(4), Colour::red);
    board().paint(widget::single(5), Colour::gray);
    spoken = board().text(widget::single_label(4));
  }
  if (offer(spoken)) callback();

  if (scan.is_done_selected == 1) {
    scan.scan_mode = 1;
    scan.is_done_selected = 0;
  } else {
    scan.is_selected = 1;
    {
      BoardLock lock(board());
      board().paint(widget::single(5), Colour::red);
      board().paint(widget::single(4), Colour::gray);
      spoken = board().text(widget::single_label(5));
    }
    if (offer(spoken)) {
      if (scan.flagpridict == 1) scan.selected_char.clear();
      callback();
    }
  }

  bool erase_chosen = scan.is_erase_selected == 1;
  if (!erase_chosen && scan.prev_scan_mode == 2) {
    {
      BoardLock lock(board());
      board().paint(widget::single(5), Colour::gray);
    }
    scan.prev_scan_mode = 1;
    scan.scan_mode = 2;
  } else if (!erase_chosen) {
    {
      BoardLock lock(board());
      clear_fields(0, 4);
    }
    scan.scan_mode = 1;
    scan.flagpridict = 0;
    scan.strpridict.clear();
  } else if (spell_mode == 1) {
    scan.scan_mode = 2;
  } else if (scan.prev_scan_mode == 2) {
    scan.scan_mode = 2;
    BoardLock lock(board());
    board().paint(widget::single(5), Colour::gray);
  } else {
    scan.scan_mode = begins_with(scan.selected_char, '#') ? 1 : 3;
  }
  if (erase_chosen) scan.is_erase_selected = 0;
}
