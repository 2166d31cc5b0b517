// The timing journal of the board: what the person did and when, never what
// was written. The board's parts call these at the moments they record; each
// does nothing while the journal is off (journal_days 0, or before the board
// has started).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/journal/clock.h"
#include "engine/journal/format.h"
#include "engine/journal/writer.h"
#include "engine/scanning/sentence.h"

class Board;

// What the journal of one board keeps between its events.
struct JournalState {
  explicit JournalState(JournalClock c) { set_clock(std::move(c)); }
  // A clock whose empty parts are the real clocks.
  void set_clock(JournalClock c);

  JournalClock clock;
  JournalWriter writer;
  static constexpr std::int64_t no_press = INT64_MIN;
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
};

// At the board's start, once the configuration is read: removes journal files
// older than journal_days, then records the start (build, dwell, mode, the
// groups, the switch settings) in `user_dir`/journal/.
void start_journal(Board& board, const std::string& user_dir);
// Records the close; nothing is recorded after it.
void close_journal(Board& board);

// An item has just been put on offer (its highlight is shown).
void journal_item_offered(Board& board);
// The switch was pressed (any thread); the moment counts for the press that
// the next dwell wait takes.
void journal_switch_pressed(Board& board);
// A dwell wait took a press: its stage, the item on offer and the time since
// that item was offered.
void journal_press(Board& board);
// The selection handler has decided what the choice of the item on offer
// means; recorded with that kind, and for DONE with the finished sentence.
void journal_selection(Board& board, SelectionKind kind);
// The sentence has just changed: its number of entries and characters.
void journal_sentence_changed(Board& board);
// The board goes to rest, and wakes.
void journal_rest(Board& board);
void journal_wake(Board& board);
