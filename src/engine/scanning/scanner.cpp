#include "engine/scanning/scanner.h"

#include <sys/prctl.h>

#include <string>

#include "engine/model/group_announcement.h"
#include "engine/scanning/board_parts.h"
#include "engine/scanning/next_row.h"
#include "engine/scanning/next_row_stage.h"
#include "engine/scanning/rest.h"
#include "engine/scanning/selection.h"
#include "engine/speech/safe_text.h"
#include "engine/system/text.h"
#include "engine/system/trace_lines.h"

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
  if (position == 2 && c == '3') return blanks_label;
  return std::string(1, c);
}

// Every item is offered the same way: the highlight is already shown, the
// item is spoken, one dwell of its stage is waited; true on a press.
bool offer(BoardParts& board, const std::string& spoken) {
  board.tell_offered();
  board.speech.read_out(spoken);
  return board.input.wait_one_dwell(stage_dwell_ms(board.config, board.scan.scan_mode));
}

void announce_group(BoardParts& board, std::size_t g) {
  const std::string& group = board.config.label[g];
  switch (announcement_of(board.config.label, g, board.config.group_settings.cue)) {
    case Announcement::function_cue: board.speech.say_word(function_group_cue); break;
    // As the letter row reads the character out.
    case Announcement::first_character: board.speech.read_out(group.substr(0, 1)); break;
    case Announcement::spelled: board.speech.spell_out(group); break;
  }
}

}  // namespace

void Scanner::pass() {
  ScanState& scan = board_->scan;
  if (scan.scan_mode == Stage::groups && scan.next_row_due == 1) start_next_row(*board_);
  if (scan.scan_mode != Stage::groups) silent_groups_ = 0;
  switch (scan.scan_mode) {
    case Stage::groups: group_pass(); break;
    case Stage::letters: letter_pass(); break;
    case Stage::prediction_row:
      if (scan.next_row == 1) {
        next_row_pass(*board_);
      } else {
        prediction_pass();
      }
      break;
    case Stage::done_erase: done_erase_pass(); break;
    case Stage::prefix_kept: break;
  }
}

void run_scan(BoardParts& board) {
  // The polls wake at their moment: the kernel's default slack of 50 us for
  // a sleep would be added to every item.
  prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
  Scanner scanner(board);
  while (!board.stop.requested()) scanner.pass();
}

// Stage 1: two half-steps on every group, one that offers it and one that
// takes the highlight off and moves on.
void Scanner::group_pass() {
  {
    BoardLock lock(board_->view());
    if (board_->scan.flagback == 1) {
      step_back();
      board_->scan.flagback = 0;
    }
    for (int i = 2; i <= 5; ++i) board_->view().paint(widget::single(i), Colour::gray);
  }
  board_->scan.is_word_selected = 0;
  board_->scan.is_more_selected = 0;
  board_->scan.is_back_selected = 0;

  if (group_step_.what == 0) {
    unsigned g = board_->scan.iter1 % groups;
    if (g == 0) g = groups;
    const std::string& group = board_->config.label[g - 1];
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::group(group_step_.index), Colour::red);
      group_step_.what = 1;
      for (int i = 0; i < 3; ++i) board_->show_text(widget::single_label(i), letter_label(group, i));
    }
    board_->tell_offered();
    announce_group(*board_, g - 1);
    if (board_->input.wait_one_dwell(stage_dwell_ms(board_->config, Stage::groups))) {
      silent_groups_ = 0;
      choose_item_on_offer(*board_);
    } else if (rest_is_due()) {
      rest_until_press(*board_, group_step_.index);
      // The next half-step moves on to the first group.
      board_->scan.iter1 = 0;
    }
  } else {
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::group(group_step_.index), Colour::gray);
      group_step_.index = static_cast<int>(board_->scan.iter1 % groups);
      ++board_->scan.iter1;
    }
    group_step_.what = 0;
  }
  board_->scan.iter2 = 0;
}

bool Scanner::rest_is_due() {
  if (board_->config.switch_settings.rest_cycles == 0) return false;
  if (++silent_groups_ < static_cast<long>(board_->config.switch_settings.rest_cycles) * groups) return false;
  silent_groups_ = 0;
  return true;
}

// After the letter-row BACK the scan resumes two groups before the chosen one.
void Scanner::step_back() {
  board_->scan.iter1 = board_->scan.iter1 < 3 ? board_->scan.iter1 + groups - 3 : board_->scan.iter1 - 3;
  group_step_.index -= 3;
  if (group_step_.index < 0) group_step_.index += groups;
}

// Stage 2: the three letters of the chosen group and the letter-row BACK.
void Scanner::letter_pass() {
  board_->scan.row_back_selected = 0;
  {
    BoardLock lock(board_->view());
    for (int i = 0; i < groups; ++i) board_->view().paint(widget::group(i), Colour::gray);
    board_->view().paint(widget::back, Colour::gray);
  }

  LetterItem item = board_->scan.letter_on_offer();
  int k = static_cast<int>(item);
  std::string spoken;
  {
    BoardLock lock(board_->view());
    board_->view().paint(widget::single(k), Colour::red);
    board_->view().paint(widget::single((k + 3) & 3), Colour::gray);
    spoken = board_->shown.text(widget::single_label(k));
  }
  if (offer(*board_, spoken)) choose_item_on_offer(*board_);
  if (item == LetterItem::back && board_->scan.is_back_selected == 0) {
    board_->scan.prev_scan_mode = Stage::letters;
    board_->scan.scan_mode = Stage::done_erase;
  }
  ++board_->scan.iter2;

  board_->scan.iter3 = 1;
  label_iter_ = 1;
  board_->scan.row_length = 7;
}

// Stage 3: BACK, the prefix in field 0, the words in fields 1 to 4 and MORE.
void Scanner::prediction_pass() {
  {
    BoardLock lock(board_->view());
    for (int i = 0; i < 6; ++i) board_->view().paint(widget::single(i), Colour::gray);
  }
  if (board_->scan.iter3 == 1) query_first_page();

  if (static_cast<unsigned>(label_iter_) > word_count_ && word_count_ <= 4) {
    // The whole list fits on the first page: no MORE.
    board_->scan.is_more_selected = 0;
    board_->scan.row_length = static_cast<int>(word_count_) + 2;
  } else if (board_->scan.is_more_selected == 1) {
    turn_page();
    board_->scan.is_more_selected = 0;
    board_->scan.iter3 = 1;
    BoardLock lock(board_->view());
    board_->view().paint(widget::more, Colour::gray);
  }

  if (begins_with(board_->scan.selected_char, ' ')) {
    // Sentences: the blank prefix itself is never offered.
    if (board_->scan.row_item_on_offer() == RowItem::prefix) board_->scan.iter3 = 2;
    BoardLock lock(board_->view());
    grey_fields(board_->view(), 1, 4);
    board_->view().paint(widget::more, Colour::gray);
    board_->view().paint(widget::back, Colour::gray);
  }

  prediction_item(board_->scan.row_item_on_offer());
  ++board_->scan.iter3;
}

void Scanner::query_first_page() {
  // By recency, a prefix kept before the blanks asks for the sentences it
  // begins.
  std::string kept = board_->scan.extending_prefix == 1 ? board_->scan.kept_prefix : "";
  std::string query = take_query_prefix(board_->scan);
  QueryWays ways;
  if (board_->config.recall_by_recency) ways.recall = RecallOrder::by_recency;
  if (ways.recall == RecallOrder::by_recency && query == " " && !begins_with(kept, ' ')) query += kept;
  if (board_->config.words_in_context) {
    ways.previous_word = previous_word(board_->sentence, false);
    ways.word_before = word_before_previous(board_->sentence);
  }
  word_count_ = static_cast<unsigned>(board_->prediction.init_query(board_->dir_name, query, ways));
  {
    BoardLock lock(board_->view());
    board_->show_text(widget::field(0), board_->scan.selected_char);
  }
  if (word_count_ == 0) {
    BoardLock lock(board_->view());
    clear_fields(*board_, 1, 4);
    return;
  }
  for (int n = 1; n <= 4; ++n) {
    std::string returnString = board_->prediction.run_query(label_iter_);
    ++label_iter_;
    BoardLock lock(board_->view());
    board_->show_text(widget::field(n), shown_text(returnString));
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
      returnString = board_->prediction.run_query(label_iter_);
      ++label_iter_;
      ++shown;
    }
    BoardLock lock(board_->view());
    board_->show_text(widget::field(n), have_result ? shown_text(returnString) : "");
  }
  bool more_remain = static_cast<unsigned>(label_iter_) <= word_count_;
  board_->scan.row_length = more_remain ? 7 : shown + 2;
}

void Scanner::prediction_item(RowItem item) {
  if (item == RowItem::back) {
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::back, Colour::red);
      grey_fields(board_->view(), 0, 4);
      board_->view().paint(widget::more, Colour::gray);
      board_->view().paint(widget::field(0), Colour::yellow);
    }
    if (!offer(*board_, "BACK")) return;
    if (board_->scan.extending_prefix == 1) {
      if (!board_->scan.kept_prefix.empty()) board_->scan.kept_prefix.pop_back();
      BoardLock lock(board_->view());
      board_->show_text(widget::field(0), board_->scan.kept_prefix);
      board_->view().paint(widget::field(0), Colour::yellow);
    } else {
      BoardLock lock(board_->view());
      clear_fields(*board_, 0, 4);
    }
    choose_item_on_offer(*board_);
  } else if (item == RowItem::prefix) {
    std::string spacestr;
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::field(0), Colour::red);
      grey_fields(board_->view(), 1, 4);
      board_->view().paint(widget::more, Colour::gray);
      board_->view().paint(widget::back, Colour::gray);
      spacestr = with_dashes(board_->shown.text(widget::field(0)));
    }
    if (!offer(*board_, spacestr)) return;
    // The user keeps the prefix and goes on choosing letters from the first group.
    board_->scan.iter1 = 0;
    board_->scan.extending_prefix = 1;
    board_->scan.kept_prefix = spacestr.substr(0, query_width);
    {
      // Red marks the item on offer; the groups are on offer next.
      BoardLock lock(board_->view());
      board_->view().paint(widget::field(0), Colour::yellow);
    }
    board_->scan.scan_mode = Stage::prefix_kept;
    board_->trace.line(trace_line::before_selection);
    choose_item_on_offer(*board_);
    board_->trace.line(trace_line::after_selection);
  } else if (is_word(item)) {
    int n = field_of(item);
    std::string spacestr;
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::field(n), Colour::red);
      for (int other = 0; other < fields; ++other) {
        if (other != n) board_->view().paint(widget::field(other), Colour::gray);
      }
      board_->view().paint(widget::more, Colour::gray);
      board_->view().paint(widget::back, Colour::gray);
      board_->view().paint(widget::field(0), Colour::yellow);
      spacestr = with_dashes(board_->shown.text(widget::field(n)));
    }
    if (offer(*board_, spacestr)) choose_item_on_offer(*board_);
  } else {
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::more, Colour::red);
      grey_fields(board_->view(), 0, 4);
      board_->view().paint(widget::back, Colour::gray);
      board_->view().paint(widget::field(0), Colour::yellow);
    }
    if (offer(*board_, "MORE")) choose_item_on_offer(*board_);
  }
}

// Stage 4: DONE, then ERASE; the pass itself decides where the scan goes next.
void Scanner::done_erase_pass() {
  {
    BoardLock lock(board_->view());
    grey_fields(board_->view(), 0, 4);
    board_->view().paint(widget::more, Colour::gray);
    board_->view().paint(widget::back, Colour::gray);
    board_->view().paint(widget::field(0), Colour::yellow);
  }
  {
    BoardLock lock(board_->view());
    for (int i = 0; i <= 3; ++i) board_->view().paint(widget::single(i), Colour::gray);
  }

  board_->scan.is_selected = 0;
  std::string spoken;
  {
    BoardLock lock(board_->view());
    board_->view().paint(widget::single(4), Colour::red);
    board_->view().paint(widget::single(5), Colour::gray);
    spoken = board_->shown.text(widget::single_label(4));
  }
  if (offer(*board_, spoken)) choose_item_on_offer(*board_);

  if (board_->scan.is_done_selected == 1) {
    board_->scan.scan_mode = Stage::groups;
    board_->scan.is_done_selected = 0;
  } else {
    board_->scan.is_selected = 1;
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::single(5), Colour::red);
      board_->view().paint(widget::single(4), Colour::gray);
      spoken = board_->shown.text(widget::single_label(5));
    }
    if (offer(*board_, spoken)) {
      if (board_->scan.extending_prefix == 1) board_->scan.selected_char.clear();
      choose_item_on_offer(*board_);
    }
  }

  bool erase_chosen = board_->scan.is_erase_selected == 1;
  bool after_next_row = board_->scan.next_row == 1;
  board_->scan.next_row = 0;
  if (erase_chosen && after_next_row) {
    offer_next_row_again(*board_);
  } else if (!erase_chosen && board_->scan.prev_scan_mode == Stage::letters) {
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::single(5), Colour::gray);
    }
    board_->scan.prev_scan_mode = Stage::groups;
    board_->scan.scan_mode = Stage::letters;
  } else if (!erase_chosen) {
    {
      BoardLock lock(board_->view());
      clear_fields(*board_, 0, 4);
    }
    board_->scan.scan_mode = Stage::groups;
    board_->scan.extending_prefix = 0;
    board_->scan.kept_prefix.clear();
    if (at_word_start(board_->sentence, board_->config.spell_mode == 1)) board_->scan.next_row_due = 1;
  } else if (board_->config.spell_mode == 1) {
    board_->scan.scan_mode = Stage::letters;
  } else if (board_->scan.prev_scan_mode == Stage::letters) {
    board_->scan.scan_mode = Stage::letters;
    BoardLock lock(board_->view());
    board_->view().paint(widget::single(5), Colour::gray);
  } else {
    board_->scan.scan_mode = begins_with(board_->scan.selected_char, '#') ? Stage::groups : Stage::prediction_row;
  }
  if (erase_chosen) board_->scan.is_erase_selected = 0;
}
