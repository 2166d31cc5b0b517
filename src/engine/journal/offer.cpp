/*
 * Translates the scan state into the journal's terms: scan_mode picks the stage, and that stage's
 * counter gives the place or the kind. Both public functions only read the state, so they must be
 * asked before the scan moves on.
 */
#include "engine/journal/offer.h"

#include <string>

#include "engine/board/board.h"
#include "engine/system/text.h"

namespace {

constexpr unsigned groups = 10;

SelectionKind letter_kind(Board& board) {
  const ScanState& scan = board.scan;
  unsigned item = scan.iter2 & 3;
  if (item == 3) return SelectionKind::back;
  // The label decides, since the same place can hold a letter or a command.
  const std::string& text = board.shown.text(widget::single_label(static_cast<int>(item)));
  if (begins_with(text, '#')) return SelectionKind::hash;
  if (item == 0 && begins_with(text, ' ')) return SelectionKind::temp;
  if (item == 1 && text.compare(0, 4, "UNDO") == 0) return SelectionKind::undo;
  return SelectionKind::letter;
}

SelectionKind prediction_kind(const ScanState& scan) {
  unsigned item = scan.iter3 % static_cast<unsigned>(scan.mod_value);
  if (item == 0) return SelectionKind::back;
  if (item == 1) return SelectionKind::field0;
  if (item == 6) return SelectionKind::more;
  // A leading blank in selected_char tells a recalled sentence from a predicted word.
  return begins_with(scan.selected_char, ' ') ? SelectionKind::recalled : SelectionKind::word;
}

}  // namespace

int position_on_offer(const Board& board) {
  const ScanState& scan = board.scan;
  switch (scan.scan_mode) {
    // iter1 is one past the group on offer: 1 gives 0, and 0 wraps round to 9.
    case 1: return static_cast<int>((scan.iter1 + groups - 1) % groups);
    case 2: return static_cast<int>(scan.iter2 & 3);
    case 3: return static_cast<int>(scan.iter3 % static_cast<unsigned>(scan.mod_value));
    case 4: return static_cast<int>(scan.is_selected);
    default: return 1;
  }
}

SelectionKind selection_on_offer(Board& board) {
  const ScanState& scan = board.scan;
  switch (scan.scan_mode) {
    case 1: return SelectionKind::group;
    case 2: return letter_kind(board);
    case 3: return prediction_kind(scan);
    case 4: return scan.is_selected == 1 ? SelectionKind::erase : SelectionKind::done;
    default: return SelectionKind::field0;
  }
}
