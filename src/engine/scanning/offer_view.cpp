/*
 * Turns the item on offer into a list of paints and into the text to speak, without touching the
 * board; paint_all then applies a list to the view. The order within a list matters, because some
 * lists grey a field first and give it its real colour afterwards.
 */
#include "engine/scanning/offer_view.h"

#include "engine/system/text.h"

namespace {

constexpr int fields = 5;

void grey_fields(Paints& paints, int from, int to) {
  for (int n = from; n <= to; ++n) paints.push_back({widget::field(n), Colour::gray});
}

}  // namespace

Paints letter_item_paints(LetterItem item) {
  int k = static_cast<int>(item);
  // Adding 3 and masking with 3 goes one item back around the four: item 2 greys 1, and item 0
  // greys 3.
  return {{widget::single(k), Colour::red}, {widget::single((k + 3) & 3), Colour::gray}};
}

Paints done_erase_item_paints(DoneEraseItem item) {
  bool done = item == DoneEraseItem::done;
  return {{widget::single(done ? 4 : 5), Colour::red}, {widget::single(done ? 5 : 4), Colour::gray}};
}

Paints idle_row_paints() {
  Paints p;
  grey_fields(p, 0, 4);
  p.push_back({widget::more, Colour::gray});
  p.push_back({widget::back, Colour::gray});
  p.push_back({widget::field(0), Colour::yellow});
  return p;
}

// Each branch paints all seven widgets of the row, so the result does not depend on which item was
// red before. Field 0 ends yellow unless it is itself on offer.
Paints row_item_paints(RowItem item) {
  Paints p;
  if (item == RowItem::back) {
    p.push_back({widget::back, Colour::red});
    grey_fields(p, 0, 4);
    p.push_back({widget::more, Colour::gray});
    // Has to follow grey_fields, which has just greyed field 0 with the others.
    p.push_back({widget::field(0), Colour::yellow});
  } else if (item == RowItem::prefix) {
    p.push_back({widget::field(0), Colour::red});
    grey_fields(p, 1, 4);
    p.push_back({widget::more, Colour::gray});
    p.push_back({widget::back, Colour::gray});
  } else if (is_word(item)) {
    int n = field_of(item);
    p.push_back({widget::field(n), Colour::red});
    for (int other = 0; other < fields; ++other) {
      if (other != n) p.push_back({widget::field(other), Colour::gray});
    }
    p.push_back({widget::more, Colour::gray});
    p.push_back({widget::back, Colour::gray});
    p.push_back({widget::field(0), Colour::yellow});
  } else {
    p.push_back({widget::more, Colour::red});
    grey_fields(p, 0, 4);
    p.push_back({widget::back, Colour::gray});
    p.push_back({widget::field(0), Colour::yellow});
  }
  return p;
}

Paints next_row_item_paints(RowItem item) {
  Paints p;
  grey_fields(p, 1, 4);
  p.push_back({widget::back, item == RowItem::back ? Colour::red : Colour::gray});
  // The loop above has already greyed this field, so the red must come last. Field 0 and MORE are
  // left out, as this row does not offer them.
  if (is_word(item)) p.push_back({widget::field(field_of(item)), Colour::red});
  return p;
}

std::string row_item_spoken(const PredictionRow& row, RowItem item) {
  switch (item) {
    case RowItem::back: return back_label;
    case RowItem::more: return more_label;
    // The prefix and the words both come here, so what is spoken is taken from the model's fields
    // and not from the view.
    default: return with_dashes(row.fields[static_cast<std::size_t>(field_of(item))]);
  }
}

void paint_all(BoardView& view, const Paints& paints) {
  for (const Paint& p : paints) view.paint(p.widget, p.colour);
}
