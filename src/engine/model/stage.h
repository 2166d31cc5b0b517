// The stages of the scan and the items each offers. The numbers are those
// that the journal records (a press's stage and the item's place in it).
#pragma once

enum class Stage : unsigned {
  // Only during the selection handler's call for the first prediction field:
  // the prefix is kept and the groups come next.
  prefix_kept = 0,
  groups = 1,
  letters = 2,
  prediction_row = 3,
  done_erase = 4,
};

// The letter row: the chosen group's three characters, then BACK.
enum class LetterItem : unsigned { first, second, third, back };

// The letter item of the blanks, the third character of the function group.
inline constexpr const char* blanks_label = "     ";

// The prediction row: BACK, the prefix in the first field, the four words
// in the fields below it, MORE.
enum class RowItem : unsigned { back, prefix, word1, word2, word3, word4, more };

// The fields of the prediction row's words, 1 to 4.
constexpr int field_of(RowItem word) { return static_cast<int>(word) - 1; }
constexpr bool is_word(RowItem item) { return item >= RowItem::word1 && item <= RowItem::word4; }

enum class DoneEraseItem : unsigned { done, erase };

// The stage after `stage` in word mode: the groups, the letters, the
// prediction row, DONE/ERASE, and the groups again.
constexpr Stage stage_after(Stage stage) {
  switch (stage) {
    case Stage::groups: return Stage::letters;
    case Stage::letters: return Stage::prediction_row;
    case Stage::prediction_row: return Stage::done_erase;
    case Stage::done_erase:
    case Stage::prefix_kept: return Stage::groups;
  }
  return Stage::groups;
}
