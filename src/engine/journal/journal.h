// The timing journal of the board: what the person did and when, never what
// was written. The board's parts call these at the moments they record; each
// does nothing while the journal is off (journal_days 0, or before the board
// has started).
#pragma once

#include <string>

// At the board's start, once the configuration is read: removes journal files
// older than journal_days, then records the start (build, dwell, mode, the
// groups, the switch settings) in `user_dir`/journal/.
void start_journal(const std::string& user_dir);
// Records the close; nothing is recorded after it.
void close_journal();

// An item has just been put on offer (its highlight is shown).
void journal_item_offered();
// The switch was pressed (any thread); the moment counts for the press that
// the next dwell wait takes.
void journal_switch_pressed();
// A dwell wait took a press: its stage, the item on offer and the time since
// that item was offered.
void journal_press();
// The selection handler runs for the item on offer; recorded with its kind,
// and for DONE with the finished sentence.
void journal_selection();
// The sentence has just changed: its number of entries and characters.
void journal_sentence_changed();
// The board goes to rest, and wakes.
void journal_rest();
void journal_wake();
