/*
 * Returns the cursor that belongs to the current stage as a plain number; prefix_kept has no
 * cursor of its own and gives the prefix.
 */
#include "engine/scanning/offer.h"

int position_on_offer(const ScanModel& scan) {
  switch (scan.stage) {
    case Stage::groups: return static_cast<int>(scan.group.on_offer);
    case Stage::letters: return static_cast<int>(scan.letter);
    case Stage::prediction_row: return static_cast<int>(scan.row.on_offer);
    case Stage::done_erase: return static_cast<int>(scan.done_erase);
    case Stage::prefix_kept: return static_cast<int>(RowItem::prefix);
  }
  return static_cast<int>(RowItem::prefix);
}
