#include "engine/scanning/offer.h"

namespace {

constexpr unsigned groups = 10;

}  // namespace

int position_on_offer(const ScanState& scan) {
  switch (scan.scan_mode) {
    case Stage::groups: return static_cast<int>((scan.iter1 + groups - 1) % groups);
    case Stage::letters: return static_cast<int>(scan.letter_on_offer());
    case Stage::prediction_row: return static_cast<int>(scan.row_item_on_offer());
    case Stage::done_erase: return static_cast<int>(scan.done_erase_on_offer());
    case Stage::prefix_kept: return static_cast<int>(RowItem::prefix);
  }
  return static_cast<int>(RowItem::prefix);
}
