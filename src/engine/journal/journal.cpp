#include "engine/journal/journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "engine/board/board.h"
#include "engine/journal/clock.h"
#include "engine/journal/days_in_force.h"
#include "engine/journal/format.h"
#include "engine/journal/offer.h"
#include "engine/journal/retention.h"
#include "engine/journal/sentence_measure.h"
#include "engine/journal/settings.h"
#include "engine/journal/writer.h"

namespace {

// The press that goes on after a finished sentence has been spoken has no
// item of its own; it is recorded as stage 4, position 2.
constexpr int after_done_position = 2;

void record(JournalState& j, const std::string& fields) { j.writer.write(j.clock.wall_ms(), fields); }

std::string tab(long long value) { return '\t' + std::to_string(value); }

// The switch's hold and debounce in milliseconds and its rest in whole cycles
// of the groups; 0 for a setting that is off.
std::string switch_fields(const SwitchSettings& settings) {
  return tab(settings.hold_ms) + tab(settings.debounce_ms) + tab(settings.rest_cycles);
}

// How the groups are announced, and the dwell they wait (that of `time`
// when they have none of their own), so that every start says it.
std::string group_fields(const Configuration& config) {
  return '\t' + std::string(cue_name(config.group_settings.cue)) +
         tab(waited_dwell_ms(stage_dwell_ms(config, Stage::groups)));
}

std::string start_fields(const Board& board) {
  const Configuration& config = board.config;
  std::string fields = "start\t" + std::string(board.build().name) + tab(waited_dwell_ms(config.wait_time)) + '\t';
  fields += config.spell_mode == 1 ? "spell\t" : "word\t";
  for (std::size_t i = 0; i < config.label.size(); ++i) fields += (i == 0 ? "" : " ") + config.label[i];
  // After the groups' fields: the words the row of next words offers; 0 when it is off.
  return fields + switch_fields(config.switch_settings) + group_fields(config) + tab(config.next_words);
}

void record_finished_sentence(JournalState& j, const SentenceBuffer& sentence) {
  SentenceSize size = measure_sentence(sentence, j.spelt);
  if (size.entries > 0) {
    int from_predictions =
        static_cast<int>(std::count(j.predicted.begin(), j.predicted.begin() + sentence.current_index, true));
    record(j, "sentence" + tab(size.entries) + tab(size.words) + tab(size.characters) + tab(from_predictions) +
                  (j.recalled_in_sentence ? "\trecalled" : "\tcomposed"));
  }
  j.recalled_in_sentence = false;
  j.spelt.fill(false);
  j.predicted.fill(false);
  j.entries_before = 0;
  j.waiting_after_done = true;
  j.offered_at = j.clock.steady_ms();
}

}  // namespace

void start_journal(Board& board, const std::string& user_dir) {
  JournalState& j = board.journal;
  int days = board.config.journal_days;
  if (days == 0) return;
  std::string folder = user_dir + "/journal";
  mkdir(board.dir.at(folder).c_str(), 0755);
  remove_journals_past_days_in_force(board.dir.at(folder), days, local_stamp(j.clock.wall_ms()).day);
  j.writer.open(folder, board.dir.path());
  j.offered_at = j.clock.steady_ms();
  record(j, start_fields(board));
}

void close_journal(Board& board) {
  JournalState& j = board.journal;
  if (!j.writer.is_open()) return;
  record(j, "close");
  j.writer.close();
}

void journal_item_offered(Board& board) { board.journal.offered_at = board.journal.clock.steady_ms(); }

void journal_switch_pressed(Board& board) {
  JournalState& j = board.journal;
  std::int64_t expected = JournalState::no_press;
  j.pressed_at.compare_exchange_strong(expected, j.clock.steady_ms());
}

void journal_press(Board& board) {
  JournalState& j = board.journal;
  std::int64_t at = j.pressed_at.exchange(JournalState::no_press);
  if (!j.writer.is_open()) return;
  if (at == JournalState::no_press) at = j.clock.steady_ms();
  int stage = static_cast<int>(board.scan.scan_mode);
  int position = j.waiting_after_done ? after_done_position : position_on_offer(board);
  if (j.waiting_after_done) stage = static_cast<int>(Stage::done_erase);
  j.waiting_after_done = false;
  record(j, "press" + tab(stage) + tab(position) + tab(std::max<std::int64_t>(0, at - j.offered_at)));
}

void journal_selection(Board& board, SelectionKind kind) {
  JournalState& j = board.journal;
  if (!j.writer.is_open()) return;
  record(j, "select\t" + std::string(selection_name(kind)));
  j.last_selection = kind;
  if (kind == SelectionKind::recalled) j.recalled_in_sentence = true;
  if (kind == SelectionKind::done) record_finished_sentence(j, board.sentence);
  // A sentence is of the day of its first selection, up to its DONE.
  j.writer.hold_day(kind != SelectionKind::done);
}

void journal_sentence_changed(Board& board) {
  JournalState& j = board.journal;
  if (!j.writer.is_open()) return;
  const SentenceBuffer& sentence = board.sentence;
  int entries = sentence.current_index;
  if (entries > j.entries_before) {
    const std::string& entry = sentence.text_array[entries - 1];
    j.spelt[entries - 1] = board.config.spell_mode == 1 && entry.size() == 1 && entry[0] != ' ';
    j.predicted[entries - 1] = j.last_selection == SelectionKind::word;
    // One selection adds one entry at most.
    j.last_selection = SelectionKind::group;
  }
  j.entries_before = entries;
  SentenceSize size = measure_sentence(sentence, j.spelt);
  record(j, "length" + tab(size.entries) + tab(size.characters));
  // An emptied sentence is given up: what comes next is begun anew.
  if (entries == 0) j.writer.hold_day(false);
}

void journal_rest(Board& board) {
  if (board.journal.writer.is_open()) record(board.journal, "rest");
}

void journal_wake(Board& board) {
  if (board.journal.writer.is_open()) record(board.journal, "wake");
}

void JournalState::set_clock(JournalClock c) { clock = with_real_parts(std::move(c)); }
