// The timing journal of the board: what the person did and when, never what
// was written. The board's parts tell it the moments it records; each does
// nothing while the journal is off (journal_days 0, or before the board has
// started).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/journal/clock.h"
#include "engine/journal/format.h"
#include "engine/journal/writer.h"
#include "engine/model/sentence_buffer.h"

class WorkingDirectory;

// The journal of one board.
class Journal {
 public:
  // Files are named from `dir`, the board's working directory.
  Journal(JournalClock clock, const WorkingDirectory& dir);
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // A clock whose empty parts are the real clocks.
  void set_clock(JournalClock c);

  // At the board's start, once the configuration is read: with `days` above
  // 0, removes journal files older than that, then records the start in
  // `user_dir`/journal/.
  void start(const std::string& user_dir, int days, const JournalStart& setup);
  // Records the close; nothing is recorded after it.
  void close();

  // An item has just been put on offer (its highlight is shown).
  void item_offered();
  // The switch was pressed (any thread); the moment counts for the press that
  // the next dwell wait takes.
  void switch_pressed();
  // A dwell wait took a press: the stage and the place in it of the item on
  // offer (see position_on_offer), and the time since that item was offered.
  void press(int stage, int position);
  // The selection handler has decided what the choice of the item on offer
  // means; recorded with that kind, and for DONE with the finished sentence.
  void selection(SelectionKind kind, const SentenceBuffer& sentence);
  // The sentence has just changed: its number of entries and characters.
  void sentence_changed(const SentenceBuffer& sentence, bool spelling);
  // The board goes to rest, and wakes.
  void rest();
  void wake();

 private:
  void record(const std::string& fields);
  void record_finished_sentence(const SentenceBuffer& sentence);

  const WorkingDirectory& dir_;
  JournalClock clock_;
  JournalWriter writer_;
  static constexpr std::int64_t no_press = INT64_MIN;
  // The steady time of the first press that no dwell wait has taken yet.
  std::atomic<std::int64_t> pressed_at_{no_press};

  // The rest belongs to the scanning thread.
  std::int64_t offered_at_ = 0;
  bool waiting_after_done_ = false;
  bool recalled_in_sentence_ = false;
  std::array<bool, max_entries> spelt_{};
  // Entries taken from the prediction row.
  std::array<bool, max_entries> predicted_{};
  SelectionKind last_selection_ = SelectionKind::group;
  int entries_before_ = 0;
};
