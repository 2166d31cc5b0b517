#include "engine/scanning/scanner.h"

#include <sys/prctl.h>

#include <string>

#include "engine/model/group_announcement.h"
#include "engine/scanning/board_parts.h"
#include "engine/scanning/next_row.h"
#include "engine/scanning/next_row_stage.h"
#include "engine/scanning/offer_view.h"
#include "engine/scanning/rest.h"
#include "engine/scanning/scan_step.h"
#include "engine/scanning/selection.h"
#include "engine/speech/safe_text.h"
#include "engine/system/text.h"

namespace {

constexpr int groups = static_cast<int>(group_count);

// Every item is offered the same way: the highlight is already shown, the
// item is spoken, one dwell of its stage is waited; true on a press.
bool offer(BoardParts& board, const std::string& spoken) {
  board.tell_offered();
  board.speech.read_out(spoken);
  return board.input.wait_one_dwell(stage_dwell_ms(board.config, board.scan.stage));
}

void announce_group(BoardParts& board, unsigned g) {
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
  ScanModel& scan = board_->scan;
  if (scan.stage == Stage::groups && scan.next_row_due) start_next_row(*board_);
  if (scan.stage != Stage::groups) silent_groups_ = 0;
  switch (scan.stage) {
    case Stage::groups: group_pass(); break;
    case Stage::letters: letter_pass(); break;
    case Stage::prediction_row:
      if (scan.row.list == RowList::next_words) {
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
  ScanModel& scan = board_->scan;
  {
    BoardLock lock(board_->view());
    if (scan.letter_back_chosen) scan.group.step_back();
    for (int i = 2; i <= 5; ++i) board_->view().paint(widget::single(i), Colour::gray);
  }
  scan.word_entered = false;
  scan.page_turn_due = false;
  scan.letter_back_chosen = false;

  if (!scan.group.move_next) {
    offer_group();
  } else {
    {
      BoardLock lock(board_->view());
      board_->view().paint(widget::group(scan.group.highlighted), Colour::gray);
      scan.group.move_on();
    }
    scan.group.move_next = false;
  }
  scan.letter = LetterItem::first;
}

// The group on offer: highlighted, its letters shown on the letter row,
// announced, and waited on; a rest when the groups went by unchosen long
// enough.
void Scanner::offer_group() {
  ScanModel& scan = board_->scan;
  {
    BoardLock lock(board_->view());
    board_->view().paint(widget::group(scan.group.highlighted), Colour::red);
    scan.group.move_next = true;
    scan.letters = letter_row_of(board_->config.label[scan.group.on_offer]);
    for (int i = 0; i < 3; ++i) {
      board_->show_text(widget::single_label(i), scan.letters[static_cast<std::size_t>(i)].label);
    }
  }
  board_->tell_offered();
  announce_group(*board_, scan.group.on_offer);
  if (board_->input.wait_one_dwell(stage_dwell_ms(board_->config, Stage::groups))) {
    silent_groups_ = 0;
    choose_item_on_offer(*board_);
  } else if (rest_is_due()) {
    rest_until_press(*board_, scan.group.highlighted);
    scan.group.restart();
  }
}

bool Scanner::rest_is_due() {
  if (board_->config.switch_settings.rest_cycles == 0) return false;
  if (++silent_groups_ < static_cast<long>(board_->config.switch_settings.rest_cycles) * groups) return false;
  silent_groups_ = 0;
  return true;
}

// Stage 2: the three letters of the chosen group and the letter-row BACK.
void Scanner::letter_pass() {
  ScanModel& scan = board_->scan;
  scan.row_back_chosen = false;
  {
    BoardLock lock(board_->view());
    for (int i = 0; i < groups; ++i) board_->view().paint(widget::group(i), Colour::gray);
    board_->view().paint(widget::back, Colour::gray);
  }

  LetterItem item = scan.letter;
  {
    BoardLock lock(board_->view());
    paint_all(board_->view(), letter_item_paints(item));
  }
  if (offer(*board_, scan.letter_on_offer().label)) choose_item_on_offer(*board_);
  scan = step_after_letter(std::move(scan), item);
}

// Stage 3: BACK, the prefix in field 0, the words in fields 1 to 4 and MORE.
void Scanner::prediction_pass() {
  ScanModel& scan = board_->scan;
  PredictionRow& row = scan.row;
  {
    BoardLock lock(board_->view());
    for (int i = 0; i < 6; ++i) board_->view().paint(widget::single(i), Colour::gray);
  }
  if (row.query_due) query_first_page();

  if (row.next_result > row.results && row.results <= 4) {
    // The whole list fits on the first page: no MORE.
    scan.page_turn_due = false;
    row.length = row.results + 2;
  } else if (scan.page_turn_due) {
    turn_page();
    scan.page_turn_due = false;
    row.go_to(1);
    BoardLock lock(board_->view());
    board_->view().paint(widget::more, Colour::gray);
  }

  if (scan.chosen.asks_for_sentences) {
    // Sentences: the blank prefix itself is never offered.
    if (row.on_offer == RowItem::prefix) row.go_to(2);
    BoardLock lock(board_->view());
    grey_fields(board_->view(), 1, 4);
    board_->view().paint(widget::more, Colour::gray);
    board_->view().paint(widget::back, Colour::gray);
  }

  prediction_item(row.on_offer);
  row.move_on();
}

void Scanner::query_first_page() {
  PredictionRow& row = board_->scan.row;
  row.query_due = false;
  // By recency, a prefix kept before the blanks asks for the sentences it
  // begins.
  std::string kept = board_->scan.extending_prefix ? board_->scan.kept_prefix : "";
  std::string query = take_query_prefix(board_->scan);
  QueryWays ways;
  if (board_->config.recall_by_recency) ways.recall = RecallOrder::by_recency;
  if (ways.recall == RecallOrder::by_recency && query == " " && !begins_with(kept, ' ')) query += kept;
  if (board_->config.words_in_context) {
    ways.previous_word = previous_word(board_->sentence, false);
    ways.word_before = word_before_previous(board_->sentence);
  }
  row.results = static_cast<unsigned>(board_->prediction.init_query(board_->dir_name, query, ways));
  {
    BoardLock lock(board_->view());
    board_->show_field(0, board_->scan.chosen.label);
  }
  if (row.results == 0) {
    BoardLock lock(board_->view());
    clear_fields(*board_, 1, 4);
    return;
  }
  for (int n = 1; n <= 4; ++n) {
    std::string result = board_->prediction.run_query(static_cast<int>(row.next_result));
    ++row.next_result;
    BoardLock lock(board_->view());
    board_->show_field(n, shown_text(result));
  }
}

// MORE: the next four results. The cycle offers BACK, field 0 and exactly the
// fields that hold a word, and MORE while results remain beyond this page.
void Scanner::turn_page() {
  PredictionRow& row = board_->scan.row;
  unsigned shown = 0;
  for (int n = 1; n <= 4; ++n) {
    bool have_result = row.next_result <= row.results;
    std::string result;
    if (have_result) {
      result = board_->prediction.run_query(static_cast<int>(row.next_result));
      ++row.next_result;
      ++shown;
    }
    BoardLock lock(board_->view());
    board_->show_field(n, have_result ? shown_text(result) : "");
  }
  bool more_remain = row.next_result <= row.results;
  row.length = more_remain ? 7 : shown + 2;
}

void Scanner::prediction_item(RowItem item) {
  {
    BoardLock lock(board_->view());
    paint_all(board_->view(), row_item_paints(item));
  }
  if (!offer(*board_, row_item_spoken(board_->scan.row, item))) return;
  if (item == RowItem::back) {
    row_back();
  } else if (item == RowItem::prefix) {
    keep_prefix();
  } else {
    choose_item_on_offer(*board_);
  }
}

// BACK takes the last letter off a kept prefix, or empties the row.
void Scanner::row_back() {
  ScanModel& scan = board_->scan;
  if (scan.extending_prefix) {
    if (!scan.kept_prefix.empty()) scan.kept_prefix.pop_back();
    BoardLock lock(board_->view());
    board_->show_field(0, scan.kept_prefix);
    board_->view().paint(widget::field(0), Colour::yellow);
  } else {
    BoardLock lock(board_->view());
    clear_fields(*board_, 0, 4);
  }
  choose_item_on_offer(*board_);
}

// The user keeps the prefix and goes on choosing letters from the first group.
void Scanner::keep_prefix() {
  ScanModel& scan = board_->scan;
  scan.group.restart();
  scan.extending_prefix = true;
  scan.kept_prefix = with_dashes(scan.row.fields[0]).substr(0, query_width);
  {
    // Red marks the item on offer; the groups are on offer next.
    BoardLock lock(board_->view());
    board_->view().paint(widget::field(0), Colour::yellow);
  }
  scan.stage = Stage::prefix_kept;
  board_->tell(BoardEventKind::prefix_choice_begins);
  choose_item_on_offer(*board_);
  board_->tell(BoardEventKind::prefix_choice_ends);
}

bool Scanner::offer_done_erase_item(DoneEraseItem item) {
  board_->scan.done_erase = item;
  {
    BoardLock lock(board_->view());
    paint_all(board_->view(), done_erase_item_paints(item));
  }
  return offer(*board_, item == DoneEraseItem::done ? done_label : erase_label);
}

// Stage 4: DONE, then ERASE; what follows is the step's to decide.
void Scanner::done_erase_pass() {
  ScanModel& scan = board_->scan;
  {
    BoardLock lock(board_->view());
    paint_all(board_->view(), idle_row_paints());
  }
  {
    BoardLock lock(board_->view());
    for (int i = 0; i <= 3; ++i) board_->view().paint(widget::single(i), Colour::gray);
  }

  if (offer_done_erase_item(DoneEraseItem::done)) choose_item_on_offer(*board_);
  if (scan.done_chosen) {
    scan.stage = Stage::groups;
    scan.done_chosen = false;
  } else if (offer_done_erase_item(DoneEraseItem::erase)) {
    if (scan.extending_prefix) scan.chosen = LetterOffer{};
    choose_item_on_offer(*board_);
  }

  bool spelling = board_->config.spell_mode == 1;
  ScanStep step = step_after_done_erase(std::move(scan), spelling, at_word_start(board_->sentence, spelling));
  scan = std::move(step.next);
  BoardLock lock(board_->view());
  if (step.effects.grey_erase) board_->view().paint(widget::single(5), Colour::gray);
  if (step.effects.clear_fields) clear_fields(*board_, 0, 4);
}
