// The prediction row of the scanning thread against the fake board, with the
// real prediction query underneath: what is offered in which order, what the
// fields hold, and where each choice leads.
#include <filesystem>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/offered_items.h"

#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/scanner.h"
#include "engine/scanning/sentence.h"

namespace fs = std::filesystem;

namespace {

// Nine words that begin with A, in list order, and two that do not.
const std::vector<std::string> a_words = {"ACE", "ACT", "ADD", "AGE", "AID", "AIM", "AIR", "ALE", "ANT"};

class PredictionRow : public OfferedItemsTest {
 protected:
  void SetUp() override {
    OfferedItemsTest::SetUp();
    show(widget::single_label(0), "A");
    show(widget::single_label(1), "B");
    show(widget::single_label(2), "C");
    show(widget::single_label(3), "BACK");
    show(widget::single_label(4), "DONE");
    show(widget::single_label(5), "ERASE");
  }

  void list_of(std::size_t count, const std::string& extra = "BEE\nBOW\n") const {
    std::string lines;
    for (std::size_t i = 0; i < count; ++i) lines += a_words[i] + "\n";
    write(workdir_ / "dict" / "A2Zwordslist.txt", lines + extra);
  }

  // The state that a letter pass leaves when the letter was chosen.
  void from_letters(const std::string& letter) {
    scan.stage = Stage::prediction_row;
    scan.row.query_due = true;
    scan.row.on_offer = RowItem::prefix;
    scan.row.next_result = 1;
    scan.row.length = 7;
    scan.chosen = letter_offer(letter, LetterItem::third);
  }
};

using Items = std::vector<std::string>;

class PredictionRowVisits : public PredictionRow, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PredictionRowVisits, EveryVisitFromTheLettersStartsAtTheFirstField) {
  list_of(GetParam());
  scan.stage = Stage::letters;
  press_on("S0");    // A
  press_on("BACK");  // back to the letters of the group
  press_on("S1");    // B
  Items offered = run(2);
  EXPECT_EQ(offered, (Items{"S0", "F0"}));
  EXPECT_EQ(board_.shown(widget::field(0)), "A");

  // Through the row to BACK, then B from the letters: a new query, again
  // from field 0.
  Items row;
  for (int i = 0; i < 20 && scan.stage == Stage::prediction_row; ++i) row.push_back(run(1).at(0));
  EXPECT_EQ(row.back(), "BACK");
  EXPECT_EQ(scan.stage, Stage::letters);
  EXPECT_EQ(run(2), (Items{"S1", "F0"}));
  EXPECT_EQ(field_texts(), (Items{"B", "BEE", "BOW", "", ""}));
}

INSTANTIATE_TEST_SUITE_P(ResultCounts, PredictionRowVisits, ::testing::Values(0, 3, 6));

TEST_F(PredictionRow, NoResultsAlternatesTheFirstFieldAndBack) {
  list_of(0);
  for (int n = 1; n <= 4; ++n) show(widget::field(n), "OLD");
  from_letters("A");
  EXPECT_EQ(run(5), (Items{"F0", "BACK", "F0", "BACK", "F0"}));
  EXPECT_EQ(scan.row.length, 2u);
  EXPECT_EQ(field_texts(), (Items{"A", "", "", "", ""}));
}

TEST_F(PredictionRow, ThreeResultsNeverOfferTheFourthWordOrMore) {
  list_of(3);
  from_letters("A");
  EXPECT_EQ(run(11), (Items{"F0", "F1", "F2", "F3", "BACK", "F0", "F1", "F2", "F3", "BACK", "F0"}));
  EXPECT_EQ(scan.row.length, 5u);
  EXPECT_EQ(field_texts(), (Items{"A", "ACE", "ACT", "ADD", ""}));
  EXPECT_EQ(spoken_, (Items{"a", "ace", "act", "add", "back", "a", "ace", "act", "add", "back", "a"}));
}

class PredictionRowFullPage : public PredictionRow, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PredictionRowFullPage, OffersTheWholeRow) {
  list_of(GetParam());
  from_letters("A");
  EXPECT_EQ(run(9), (Items{"F0", "F1", "F2", "F3", "F4", "MORE", "BACK", "F0", "F1"}));
  EXPECT_EQ(scan.row.length, 7u);
  EXPECT_EQ(field_texts(), (Items{"A", "ACE", "ACT", "ADD", "AGE"}));
  EXPECT_EQ(spoken_[5], "more");
  EXPECT_EQ(spoken_[6], "back");
}

INSTANTIATE_TEST_SUITE_P(ResultCounts, PredictionRowFullPage, ::testing::Values(5, 9));

TEST_F(PredictionRow, MoreShowsTheLastTwoOfSixAndKeepsThatPage) {
  list_of(6);
  from_letters("A");
  press_on("MORE");
  EXPECT_EQ(run(6), (Items{"F0", "F1", "F2", "F3", "F4", "MORE"}));
  EXPECT_EQ(scan.stage, Stage::prediction_row);
  // The page holds two words: BACK, field 0 and those two fields, no MORE,
  // and the first-page rule (6 + 2) does not take over on later passes.
  EXPECT_EQ(run(9), (Items{"F0", "F1", "F2", "BACK", "F0", "F1", "F2", "BACK", "F0"}));
  EXPECT_EQ(field_texts(), (Items{"A", "AID", "AIM", "", ""}));
  EXPECT_EQ(scan.row.length, 4u);
}

TEST_F(PredictionRow, MoreWalksNineResultsOverThreePages) {
  list_of(9);
  from_letters("A");
  press_on("MORE", 1);
  press_on("MORE", 2);
  EXPECT_EQ(run(6), (Items{"F0", "F1", "F2", "F3", "F4", "MORE"}));

  EXPECT_EQ(run(6), (Items{"F0", "F1", "F2", "F3", "F4", "MORE"}));
  EXPECT_EQ(field_texts(), (Items{"A", "AID", "AIM", "AIR", "ALE"}));

  EXPECT_EQ(run(7), (Items{"F0", "F1", "BACK", "F0", "F1", "BACK", "F0"}));
  EXPECT_EQ(field_texts(), (Items{"A", "ANT", "", "", ""}));
  EXPECT_EQ(scan.row.length, 3u);
}

TEST_F(PredictionRow, BlankPrefixNeverOffersTheFirstField) {
  write_log_line("D  %s\n", "I-WANT-WATER");
  write_log_line("D  %s\n", "I-WANT-WATER");
  write_log_line("D  %s\n", "GO-HOME");
  write(workdir_ / "dict" / "A2Zwordslist.txt", "HELLO\nNO\nYES\n");
  from_letters("     ");
  // Five entries: the visit starts at field 1, and BACK leads straight to
  // field 1.
  EXPECT_EQ(run(7), (Items{"F1", "F2", "F3", "F4", "MORE", "BACK", "F1"}));
  EXPECT_EQ(field_texts(), (Items{" ", "I WANT WATER", "GO HOME", "HELLO", "NO"}));
  EXPECT_EQ(spoken_[0], "i-want-water");
  EXPECT_EQ(spoken_[1], "go-home");

  // After MORE the last entry, again without field 0.
  press_on("MORE");
  EXPECT_EQ(run(4), (Items{"F2", "F3", "F4", "MORE"}));
  EXPECT_EQ(run(5), (Items{"F1", "BACK", "F1", "BACK", "F1"}));
  EXPECT_EQ(field_texts(), (Items{" ", "YES", "", "", ""}));
  EXPECT_EQ(scan.row.length, 3u);
}

struct BackCase {
  const char* name;
  int extending_prefix;
  const char* kept_prefix;
  const char* letter;
  Items fields_after;
  const char* strpridict_after;
};

// The case's name is all that test listings need to show of it.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class PredictionRowBack : public PredictionRow, public ::testing::WithParamInterface<BackCase> {};

TEST_P(PredictionRowBack, BackReturnsToTheLetters) {
  const BackCase& c = GetParam();
  write(workdir_ / "dict" / "A2Zwordslist.txt", "HEAL\nHELL\nHELLO\n");
  scan.extending_prefix = c.extending_prefix;
  scan.kept_prefix = c.kept_prefix;
  from_letters(c.letter);
  press_on("BACK");
  for (int i = 0; i < 10 && scan.stage == Stage::prediction_row; ++i) run(1);
  EXPECT_EQ(offered_, (Items{"BACK"}));
  EXPECT_EQ(scan.stage, Stage::letters);
  EXPECT_TRUE(scan.row_back_chosen);
  EXPECT_EQ(field_texts(), c.fields_after);
  EXPECT_EQ(scan.kept_prefix, c.strpridict_after);
  EXPECT_EQ(board_.colour(widget::field(0)), Colour::yellow);
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, PredictionRowBack,
    ::testing::Values(BackCase{"KeptPrefixLosesItsLastLetter", 1, "HEL", "L", {"HEL", "HELL", "HELLO", "", ""}, "HEL"},
                      BackCase{"NoKeptPrefixEmptiesTheFields", 0, "", "H", {"", "", "", "", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PredictionRow, FirstFieldKeepsThePrefixAndRestartsAtTheFirstGroup) {
  list_of(3);
  // The group was chosen in a first half-step: the next group pass advances.
  scan.group.move_next = true;
  scan.group.highlighted = 4;
  scan.group.on_offer = 4;
  from_letters("A");
  press_on("F0");
  testing::internal::CaptureStdout();
  run(1);
  std::string out = testing::internal::GetCapturedStdout();
  std::size_t before = out.find("before callback\n");
  std::size_t after = out.find("after callback\n");
  ASSERT_NE(before, std::string::npos);
  ASSERT_NE(after, std::string::npos);
  EXPECT_LT(before, after);
  EXPECT_EQ(scan.group.on_offer, 9u) << "the next group is the first";
  EXPECT_TRUE(scan.extending_prefix);
  EXPECT_EQ(scan.kept_prefix, "A");
  EXPECT_EQ(scan.stage, Stage::groups);

  run(2);
  EXPECT_EQ(board_.colour(widget::group(0)), Colour::red);
  EXPECT_EQ(board_.colour(widget::group(4)), Colour::gray);
  EXPECT_EQ(spoken_, (Items{"a", "b", "c"}));
}

TEST_F(PredictionRow, FirstFieldWithBlanksIsKeptWithDashes) {
  // The row as stage 4 hands it back after ERASE: fields kept, no query.
  scan.stage = Stage::prediction_row;
  // A row without results offers BACK and the first field.
  scan.row.query_due = false;
  scan.row.length = 2;
  scan.row.go_to(9);
  scan.chosen = letter_offer("", LetterItem::third);
  show(widget::field(0), "GO HO");
  press_on("F0");
  EXPECT_EQ(run(1), (Items{"F0"}));
  EXPECT_EQ(spoken_, (Items{"go-ho"}));
  EXPECT_EQ(scan.kept_prefix, "GO-HO");
  EXPECT_TRUE(scan.extending_prefix);
}

TEST_F(PredictionRow, KeptPrefixAtItsLimitRefusesTheNextLetter) {
  const std::string p29(29, 'A');
  write(workdir_ / "dict" / "A2Zwordslist.txt", p29 + "B\n" + p29 + "C\n");
  scan.extending_prefix = true;
  scan.kept_prefix = p29;
  from_letters("B");
  run(1);
  EXPECT_EQ(scan.chosen.label, p29);
  EXPECT_EQ(scan.kept_prefix, p29);
  EXPECT_EQ(field_texts(), (Items{p29, p29 + "B", p29 + "C", "", ""}));
}

TEST_F(PredictionRow, EraseAfterAWordReturnsToItsRowWithoutANewQuery) {
  list_of(3);
  from_letters("A");
  press_on("F2");
  EXPECT_EQ(run(3), (Items{"F0", "F1", "F2"}));
  EXPECT_EQ(scan.stage, Stage::done_erase);
  EXPECT_EQ(log_lines(), (Items{"W ACT "}));
  EXPECT_EQ(sentence.current_index, 1);

  // A new query would rewrite res.txt and would find AXE.
  write(workdir_ / "res.txt", "MARKER\n");
  write(workdir_ / "dict" / "A2Zwordslist.txt", "AXE\n");
  press_on("S5");
  EXPECT_EQ(run(1), (Items{"S4", "S5"}));
  EXPECT_EQ(scan.stage, Stage::prediction_row);
  EXPECT_EQ(sentence.current_index, 0);

  EXPECT_EQ(run(3), (Items{"F3", "BACK", "F0"}));
  EXPECT_FALSE(scan.row.query_due);
  EXPECT_EQ(read(workdir_ / "res.txt"), "MARKER\n");
  EXPECT_EQ(field_texts(), (Items{"A", "ACE", "ACT", "ADD", ""}));
  EXPECT_EQ(scan.row.length, 5u);
}

// Words of the log files as they may be after a power cut or from another
// system: the field shows each byte that is not valid UTF-8, and each control
// character, as '?'; the list keeps the word byte for byte; the script gets
// the word as the field shows it, its capital letters lower case, and no
// control character.
TEST_F(PredictionRow, WordsThatAreNotValidTextAreShownAndSpokenSafely) {
  struct Case {
    const char* what;
    std::string logged;
    std::string shown;
    std::string spoken;
  };
  const Case cases[] = {
      {"a plain word", "AXE", "AXE", "axe"},
      {"a Latin-1 byte", "A\xFF", "A?", "a?"},
      {"a control character at the end", "AB\x1F", "AB?", "ab?"},
      {"a control character inside",
       "A\x01"
       "B",
       "A?B", "a?b"},
      {"a character cut short", "AB\xC3", "AB?", "ab?"},
      {"valid UTF-8 is shown and said as it is", "A\xC3\x89", "A\xC3\x89", "a\xC3\x89"},
      {"a character of three bytes is said whole", "A\xE2\x82\xAC", "A\xE2\x82\xAC", "a\xE2\x82\xAC"},
  };
  list_of(0, "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(log_dir() / "today", "W " + c.logged + " \n");
    from_letters("A");
    spoken_.clear();
    Scanner scanner(engine_.parts());
    scanner.pass();
    scanner.pass();
    EXPECT_EQ(field_texts(), (Items{"A", c.shown, "", "", ""}));
    EXPECT_EQ(read(workdir_ / "res.txt"), c.logged + "\n");
    EXPECT_EQ(spoken_, (Items{"a", c.spoken}));
  }
}

}  // namespace
