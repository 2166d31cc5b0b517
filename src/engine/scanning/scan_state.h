// The scan state: where the scan is and what was chosen, shared by the
// scanning stages and the selection handler.
#pragma once

#include <cstddef>
#include <string>

#include "engine/model/stage.h"
#include "engine/prediction/prediction.h"

// Only the scanning thread touches the scan state once it runs, so none of it
// needs a lock. Flags hold 0 or 1.
struct ScanState {
  Stage scan_mode = Stage::groups;
  // Stage::letters while a DONE/ERASE entered from the letters is under way,
  // else Stage::groups.
  Stage prev_scan_mode = Stage::groups;
  // The group on offer is iter1 mod 10, 0 standing for the tenth.
  unsigned iter1 = 1;
  // The letter item on offer is iter2 mod 4.
  unsigned iter2 = 0;
  // The prediction-row item on offer is iter3 mod row_length; 1 on the first
  // pass after the letters, when the query runs.
  unsigned iter3 = 1;
  // Length of the prediction-row cycle, 1 to 7.
  int row_length = 7;
  // In DONE/ERASE: 0 while DONE is on offer, 1 while ERASE is.
  unsigned is_selected = 0;
  unsigned is_erase_selected = 0;
  unsigned row_back_selected = 0;
  unsigned is_back_selected = 0;
  unsigned is_more_selected = 0;
  unsigned is_word_selected = 0;
  unsigned is_done_selected = 0;
  // Set with is_back_selected; the next group pass steps back.
  int flagback = 0;
  // 1 while a prefix kept from the first prediction field is being extended.
  int extending_prefix = 0;
  // That prefix, blanks written as '-'.
  std::string kept_prefix;
  // 1 while the row of next words is on offer in the prediction row's place,
  // and through the DONE and ERASE after a word chosen from it.
  unsigned next_row = 0;
  // 1 at the start of a sentence and after a word: the row of next words
  // comes before the groups.
  unsigned next_row_due = 1;
  // 1 when the word chosen from that row went in with the blanks after it
  // (spell mode, where the blanks end a word).
  unsigned next_row_blanks = 0;
  // The label of the letter item chosen last, and the prefix that the
  // prediction row queries.
  std::string selected_char;

  LetterItem letter_on_offer() const { return static_cast<LetterItem>(iter2 & 3); }
  RowItem row_item_on_offer() const { return static_cast<RowItem>(iter3 % static_cast<unsigned>(row_length)); }
  DoneEraseItem done_erase_on_offer() const { return is_selected == 1 ? DoneEraseItem::erase : DoneEraseItem::done; }
};

// Widths of the prefix buffers. A prefix never grows beyond the query's width,
// so every copy between them fits.
inline constexpr std::size_t selected_char_width = 36;

// The prefix that the prediction row asks for once a letter item has been
// chosen. A label that begins with a blank asks for the user's sentences and
// drops the kept prefix; while a kept prefix is being extended, the chosen
// label is added to it, unless the prefix would grow longer than a query can
// be. `selected_char` becomes what the first prediction field shows.
std::string take_query_prefix(ScanState& s);
