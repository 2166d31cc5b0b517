// The view of the prediction row's item on offer, drawn from the model: per
// item, the widget that turns red, the first field's idle yellow, and what
// the item says.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scanning/offer_view.h"

namespace {

// The colour that `paints` leave on `w`; nothing when they do not touch it.
std::optional<Colour> left_on(const Paints& paints, WidgetRef w) {
  std::optional<Colour> c;
  for (const Paint& p : paints) {
    if (p.widget == w) c = p.colour;
  }
  return c;
}

int reds(const Paints& paints) {
  int n = 0;
  for (const Paint& p : paints) n += p.colour == Colour::red ? 1 : 0;
  return n;
}

struct ItemRow {
  const char* name;
  RowItem item;
  WidgetRef red;
  // What the first field is left with: yellow when it is not on offer.
  Colour field0;
  std::string spoken;
};

const ItemRow rows[] = {
    {"BACK", RowItem::back, widget::back, Colour::yellow, "BACK"},
    {"the prefix", RowItem::prefix, widget::field(0), Colour::red, "go-h"},
    {"the first word", RowItem::word1, widget::field(1), Colour::yellow, "go-home"},
    {"the fourth word", RowItem::word4, widget::field(4), Colour::yellow, "goal"},
    {"MORE", RowItem::more, widget::more, Colour::yellow, "MORE"},
};

TEST(OfferView, EachItemOfThePredictionRowIsTheOnlyRedOneAndSaysItself) {
  PredictionRow row;
  row.fields = {"go h", "go home", "going", "gone", "goal"};
  for (const ItemRow& r : rows) {
    SCOPED_TRACE(r.name);
    Paints paints = row_item_paints(r.item);
    EXPECT_EQ(left_on(paints, r.red), Colour::red);
    EXPECT_EQ(reds(paints), 1);
    EXPECT_EQ(left_on(paints, widget::field(0)), r.field0);
    EXPECT_EQ(row_item_spoken(row, r.item), r.spoken);
  }
}

TEST(OfferView, TheRowOfNextWordsLeavesTheFirstFieldAlone) {
  for (RowItem item : {RowItem::back, RowItem::word1, RowItem::word3}) {
    Paints paints = next_row_item_paints(item);
    EXPECT_EQ(reds(paints), 1);
    EXPECT_EQ(left_on(paints, widget::back), item == RowItem::back ? Colour::red : Colour::gray);
    EXPECT_FALSE(left_on(paints, widget::field(0)).has_value());
  }
}

}  // namespace
