/*
 * Turns the moments of the scan into event lines, stamped by the wall clock in record and passed
 * to the writer. Intervals use the steady clock instead: item_offered sets their start,
 * switch_pressed keeps the moment of the press, and press takes it and writes the difference. A
 * selection is to be told before the sentence change it causes, because sentence_changed marks the
 * new entry by the last kind. DONE counts those marks and clears them for the next sentence.
 */
#include "engine/journal/journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "engine/journal/clock.h"
#include "engine/journal/days_in_force.h"
#include "engine/journal/days_in_force.h"
#include "engine/journal/format.h"
#include "engine/journal/retention.h"
#include "engine/journal/sentence_measure.h"
#include "engine/journal/writer.h"
#include "engine/model/stage.h"
#include "engine/system/working_directory.h"

namespace {

// The press that goes on after a finished sentence has been spoken has no
// item of its own; it is recorded as stage 4, position 2.
constexpr int after_done_position = 2;

}  // namespace

Journal::Journal(JournalClock clock, const WorkingDirectory& dir) : dir_(dir) { set_clock(std::move(clock)); }

void Journal::set_clock(JournalClock c) { clock_ = with_real_parts(std::move(c)); }

void Journal::record(const std::string& fields) { writer_.write(clock_.wall_ms(), fields); }

// A sentence whose entries are all empty gets no line, but the state is still reset for the next
// one.
void Journal::record_finished_sentence(const SentenceBuffer& sentence) {
  SentenceSize size = measure_sentence(sentence, spelt_);
  if (size.entries > 0) {
    // Counts only up to current_index, since an entry taken back leaves its mark behind: with a
    // third entry undone, predicted_[2] may still be true.
    int from_predictions =
        static_cast<int>(std::count(predicted_.begin(), predicted_.begin() + sentence.current_index, true));
    record(sentence_fields(size.entries, size.words, size.characters, from_predictions, recalled_in_sentence_));
  }
  recalled_in_sentence_ = false;
  spelt_.fill(false);
  predicted_.fill(false);
  entries_before_ = 0;
  // Makes the next press count as the one that goes on after the sentence, timed from here.
  waiting_after_done_ = true;
  offered_at_ = clock_.steady_ms();
}

void Journal::start(const std::string& user_dir, int days, const JournalStart& setup) {
  // The writer stays closed, which is what turns the later calls into no-ops.
  if (days == 0) return;
  std::string folder = user_dir + "/journal";
  mkdir(dir_.at(folder).c_str(), 0755);
  remove_journals_past_days_in_force(dir_.at(folder), days, local_stamp(clock_.wall_ms()).day);
  writer_.open(folder, dir_.path());
  offered_at_ = clock_.steady_ms();
  record(start_fields(setup));
}

void Journal::close() {
  if (!writer_.is_open()) return;
  // Has to come before the writer closes, as it drops lines after that.
  record(std::string(close_fields));
  writer_.close();
}

void Journal::item_offered() { offered_at_ = clock_.steady_ms(); }

void Journal::switch_pressed() {
  std::int64_t expected = no_press;
  // Stores only when no press is waiting, so of presses at 500 and 620 ms the 500 stays until
  // press takes it.
  pressed_at_.compare_exchange_strong(expected, clock_.steady_ms());
}

void Journal::press(int stage, int position) {
  // Taken even while the journal is off, so that an old press is not counted later.
  std::int64_t at = pressed_at_.exchange(no_press);
  if (!writer_.is_open()) return;
  if (at == no_press) at = clock_.steady_ms();
  if (waiting_after_done_) {
    stage = static_cast<int>(Stage::done_erase);
    position = after_done_position;
  }
  waiting_after_done_ = false;
  // A switch pressed at 980 for an item offered at 1000 would give -20; it is written as 0.
  record(press_fields(stage, position, std::max<std::int64_t>(0, at - offered_at_)));
}

void Journal::selection(SelectionKind kind, const SentenceBuffer& sentence) {
  if (!writer_.is_open()) return;
  record(select_fields(kind));
  last_selection_ = kind;
  if (kind == SelectionKind::recalled) recalled_in_sentence_ = true;
  if (kind == SelectionKind::done) record_finished_sentence(sentence);
  // A sentence is of the day of its first selection, up to its DONE.
  writer_.hold_day(kind != SelectionKind::done);
}

void Journal::sentence_changed(const SentenceBuffer& sentence, bool spelling) {
  if (!writer_.is_open()) return;
  int entries = sentence.current_index;
  if (entries > entries_before_) {
    const std::string& entry = sentence.entries[entries - 1];
    spelt_[entries - 1] = spelling && entry.size() == 1 && entry[0] != ' ';
    predicted_[entries - 1] = last_selection_ == SelectionKind::word;
    // One selection adds one entry at most.
    last_selection_ = SelectionKind::group;
  }
  // Follows the count down as well: after an undo from 3 to 2, the next entry is again seen as
  // growth and its marks overwrite the old ones.
  entries_before_ = entries;
  SentenceSize size = measure_sentence(sentence, spelt_);
  record(length_fields(size.entries, size.characters));
  // An emptied sentence is given up: what comes next is begun anew.
  if (entries == 0) writer_.hold_day(false);
}

void Journal::rest() {
  if (writer_.is_open()) record(std::string(rest_fields));
}

void Journal::wake() {
  if (writer_.is_open()) record(std::string(wake_fields));
}
