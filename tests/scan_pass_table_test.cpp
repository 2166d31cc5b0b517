// One pass of the scan at each kind of item, as a table of rows: where the
// scan is (stage, item on offer, mode) and whether the item is pressed, then
// what the pass shows (the widgets red while each item is spoken), the words
// spoken, the stage it leaves, and the usage-log line it writes.
#include <string>
#include <vector>

#include "engine/scanning/scan_model.h"
#include "support/offered_items.h"

namespace {

using Items = std::vector<std::string>;

enum class Mode { words, spelling };

struct PassRow {
  const char* name;
  Stage stage;
  // The item on offer, as the journal numbers it in its stage.
  unsigned item;
  Mode mode;
  // The item pressed while it is spoken (as item_name names it); "" for none.
  std::string press;
  Stage next_stage;
  // What was red while each item of the pass was spoken.
  Items red;
  Items spoken;
  // The usage log's last line after the pass; "" for none.
  std::string log_line;
};

void PrintTo(const PassRow& row, std::ostream* os) { *os << row.name; }

class ScanPass : public OfferedItemsTest, public ::testing::WithParamInterface<PassRow> {
 protected:
  void SetUp() override {
    OfferedItemsTest::SetUp();
    const PassRow& r = GetParam();
    spell_mode = r.mode == Mode::spelling ? 1 : 0;
    scan.next_row_due = false;
    scan.stage = r.stage;
    show(widget::single_label(0), "V");
    show(widget::single_label(1), "W");
    show(widget::single_label(2), "X");
    switch (r.stage) {
      case Stage::groups:
        scan.group.on_offer = r.item;
        scan.group.highlighted = static_cast<int>(r.item);
        break;
      case Stage::letters: scan.letter = static_cast<LetterItem>(r.item); break;
      case Stage::prediction_row:
        // The first page of nine results, shown and not asked for again.
        scan.chosen = letter_offer("W", LetterItem::second);
        scan.row.query_due = false;
        scan.row.results = 9;
        scan.row.next_result = 5;
        scan.row.on_offer = static_cast<RowItem>(r.item);
        fields({"W", "WATER", "WALK", "WANT", "WASH"});
        break;
      case Stage::done_erase:
      case Stage::prefix_kept: break;
    }
    if (!r.press.empty()) press_on(r.press);
  }
};

TEST_P(ScanPass, ShowsSpeaksAndMovesOn) {
  const PassRow& r = GetParam();
  EXPECT_EQ(run(1), r.red);
  EXPECT_EQ(spoken_, r.spoken);
  EXPECT_EQ(scan.stage, r.next_stage);
  Items lines = log_lines();
  EXPECT_EQ(lines.empty() ? "" : lines.back(), r.log_line);
}

const PassRow rows[] = {
    {"GroupNotPressed", Stage::groups, 7, Mode::words, "", Stage::groups, {"G7", "G7", "G7"}, {"v", "w", "x"}, ""},
    {"GroupPressedInWordMode",
     Stage::groups,
     7,
     Mode::words,
     "G7",
     Stage::letters,
     {"G7", "G7", "G7"},
     {"v", "w", "x"},
     ""},
    {"GroupPressedInSpellMode",
     Stage::groups,
     7,
     Mode::spelling,
     "G7",
     Stage::letters,
     {"G7", "G7", "G7"},
     {"v", "w", "x"},
     ""},
    {"LetterNotPressed", Stage::letters, 1, Mode::words, "", Stage::letters, {"S1"}, {"w"}, ""},
    {"LetterPressedInWordMode", Stage::letters, 1, Mode::words, "S1", Stage::prediction_row, {"S1"}, {"w"}, ""},
    {"LetterPressedInSpellMode", Stage::letters, 1, Mode::spelling, "S1", Stage::done_erase, {"S1"}, {"w"}, ""},
    {"LetterBackNotPressed", Stage::letters, 3, Mode::words, "", Stage::done_erase, {"S3"}, {"back"}, ""},
    {"LetterBackPressed", Stage::letters, 3, Mode::words, "S3", Stage::groups, {"S3"}, {"back"}, ""},
    {"RowBackPressed", Stage::prediction_row, 0, Mode::words, "BACK", Stage::letters, {"BACK"}, {"back"}, ""},
    {"WordNotPressed", Stage::prediction_row, 3, Mode::words, "", Stage::prediction_row, {"F2"}, {"walk"}, ""},
    {"WordPressed", Stage::prediction_row, 3, Mode::words, "F2", Stage::done_erase, {"F2"}, {"walk"}, "W WALK "},
    {"MorePressed", Stage::prediction_row, 6, Mode::words, "MORE", Stage::prediction_row, {"MORE"}, {"more"}, ""},
    {"DoneEraseNotPressed", Stage::done_erase, 0, Mode::words, "", Stage::groups, {"S4", "S5"}, {"done", "erase"}, ""},
    {"ErasePressedInWordMode",
     Stage::done_erase,
     1,
     Mode::words,
     "S5",
     Stage::prediction_row,
     {"S4", "S5"},
     {"done", "erase"},
     ""},
    {"ErasePressedInSpellMode",
     Stage::done_erase,
     1,
     Mode::spelling,
     "S5",
     Stage::letters,
     {"S4", "S5"},
     {"done", "erase"},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, ScanPass, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
