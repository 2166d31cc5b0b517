#include "engine/journal/journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/board/build_profile.h"
#include "engine/config/config.h"
#include "engine/journal/clock.h"
#include "engine/journal/format.h"
#include "engine/journal/offer.h"
#include "engine/journal/retention.h"
#include "engine/journal/sentence_measure.h"
#include "engine/journal/settings.h"
#include "engine/journal/writer.h"
#include "engine/scanning/scan_state.h"
#include "engine/scanning/sentence.h"
#include "engine/switch/input.h"
#include "engine/switch/settings.h"

namespace {

constexpr std::int64_t no_press = INT64_MIN;
// The press that goes on after a finished sentence has been spoken has no
// item of its own; it is recorded as stage 4, position 2.
constexpr int after_done_position = 2;

JournalWriter writer;
// The steady time of the first press that no dwell wait has taken yet.
std::atomic<std::int64_t> pressed_at{no_press};

// The rest belongs to the scanning thread.
std::int64_t offered_at = 0;
bool waiting_after_done = false;
bool recalled_in_sentence = false;
std::array<bool, max_entries> spelt{};
// Entries taken from the prediction row.
std::array<bool, max_entries> predicted{};
SelectionKind last_selection = SelectionKind::group;
int entries_before = 0;

void record(const std::string& fields) { writer.write(journal_clock().wall_ms(), fields); }

std::string tab(long long value) { return '\t' + std::to_string(value); }

// The switch's hold and debounce in milliseconds and its rest in whole cycles
// of the groups; 0 for a setting that is off.
std::string switch_fields() {
  return tab(switch_settings.hold_ms) + tab(switch_settings.debounce_ms) + tab(switch_settings.rest_cycles);
}

std::string start_fields() {
  std::string fields = "start\t" + std::string(build().name) + tab(waited_dwell_ms(wait_time)) + '\t';
  fields += spell_mode == 1 ? "spell\t" : "word\t";
  for (std::size_t i = 0; i < label.size(); ++i) fields += (i == 0 ? "" : " ") + label[i];
  return fields + switch_fields();
}

void record_finished_sentence() {
  SentenceSize size = measure_sentence(sentence, spelt);
  if (size.entries > 0) {
    int from_predictions =
        static_cast<int>(std::count(predicted.begin(), predicted.begin() + sentence.current_index, true));
    record("sentence" + tab(size.entries) + tab(size.words) + tab(size.characters) + tab(from_predictions) +
           (recalled_in_sentence ? "\trecalled" : "\tcomposed"));
  }
  recalled_in_sentence = false;
  spelt.fill(false);
  predicted.fill(false);
  entries_before = 0;
  waiting_after_done = true;
  offered_at = journal_clock().steady_ms();
}

}  // namespace

void start_journal(const std::string& user_dir) {
  if (journal_days == 0) return;
  std::string folder = user_dir + "/journal";
  mkdir(folder.c_str(), 0755);
  remove_old_journals(folder, journal_days, local_stamp(journal_clock().wall_ms()).day);
  writer.open(folder);
  offered_at = journal_clock().steady_ms();
  record(start_fields());
}

void close_journal() {
  if (!writer.is_open()) return;
  record("close");
  writer.close();
}

void journal_item_offered() { offered_at = journal_clock().steady_ms(); }

void journal_switch_pressed() {
  std::int64_t expected = no_press;
  pressed_at.compare_exchange_strong(expected, journal_clock().steady_ms());
}

void journal_press() {
  std::int64_t at = pressed_at.exchange(no_press);
  if (!writer.is_open()) return;
  if (at == no_press) at = journal_clock().steady_ms();
  int stage = static_cast<int>(scan.scan_mode);
  int position = waiting_after_done ? after_done_position : position_on_offer();
  if (waiting_after_done) stage = 4;
  waiting_after_done = false;
  record("press" + tab(stage) + tab(position) + tab(std::max<std::int64_t>(0, at - offered_at)));
}

void journal_selection() {
  if (!writer.is_open()) return;
  SelectionKind kind = selection_on_offer();
  record("select\t" + std::string(selection_name(kind)));
  last_selection = kind;
  if (kind == SelectionKind::recalled) recalled_in_sentence = true;
  if (kind == SelectionKind::done) record_finished_sentence();
}

void journal_sentence_changed() {
  if (!writer.is_open()) return;
  int entries = sentence.current_index;
  if (entries > entries_before) {
    const std::string& entry = sentence.text_array[entries - 1];
    spelt[entries - 1] = spell_mode == 1 && entry.size() == 1 && entry[0] != ' ';
    predicted[entries - 1] = last_selection == SelectionKind::word;
    // One selection adds one entry at most.
    last_selection = SelectionKind::group;
  }
  entries_before = entries;
  SentenceSize size = measure_sentence(sentence, spelt);
  record("length" + tab(size.entries) + tab(size.characters));
}

void journal_rest() {
  if (writer.is_open()) record("rest");
}

void journal_wake() {
  if (writer.is_open()) record("wake");
}
