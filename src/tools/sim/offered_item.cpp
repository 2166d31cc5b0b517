/*
 * Turns a stage of the scan and a position in it into a widget; the prediction row has its own
 * mapping, because BACK and MORE are buttons among its fields.
 */
#include "tools/sim/offered_item.h"

namespace {

// DONE and ERASE are the single buttons after the letter row's four.
constexpr int done_button = 4;

WidgetRef row_widget(RowItem item) {
  switch (item) {
    case RowItem::back: return widget::back;
    case RowItem::more: return widget::more;
    case RowItem::prefix: return widget::field(0);
    default: return widget::field(field_of(item));
  }
}

}  // namespace

WidgetRef offered_widget(Stage stage, int position) {
  switch (stage) {
    case Stage::groups: return widget::group(position);
    case Stage::letters: return widget::single(position);
    case Stage::done_erase: return widget::single(done_button + position);
    case Stage::prediction_row: return row_widget(static_cast<RowItem>(position));
    // A kept prefix ignores the position and gives field 0, the prefix's own.
    case Stage::prefix_kept: break;
  }
  return widget::field(0);
}
