// The board's one stream of events: what the scan and the switch tell, in
// the order they tell it, as every listener hears it.
#include <string>
#include <vector>

#include "engine/logs/log_line.h"
#include "engine/scanning/board_events.h"
#include "support/engine_fixture.h"

namespace {

struct Heard {
  BoardEventKind kind;
  Stage stage;
  int position;
  SelectionKind chosen;
  std::string text;
  bool operator==(const Heard&) const = default;
};

class BoardEventStream : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_.events().listen([this](const BoardEvent& e) {
      heard_.push_back({e.kind, e.stage, e.position, e.chosen, e.format ? std::string(e.format) + e.text : ""});
    });
  }
  std::vector<Heard> heard_;
};

TEST_F(BoardEventStream, APressIsToldWhenCountedAndWhenTakenForTheItemOnOffer) {
  scan.stage = Stage::letters;
  scan.letter = LetterItem::third;
  press();
  ASSERT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(heard_, (std::vector<Heard>{{BoardEventKind::pressed, Stage::groups, 0, SelectionKind::group, ""},
                                        {BoardEventKind::press_taken, Stage::letters, 2, SelectionKind::group, ""}}));
}

TEST_F(BoardEventStream, AWordChosenIsToldThenItsLogLineThenTheSentence) {
  scan.stage = Stage::prediction_row;
  scan.row.on_offer = RowItem::word1;
  fields({"WA", "WATER", "WALK", "", ""});
  choose_item_on_offer();
  ASSERT_EQ(heard_.size(), 3u);
  EXPECT_EQ(heard_[0].kind, BoardEventKind::chosen);
  EXPECT_EQ(heard_[0].chosen, SelectionKind::word);
  EXPECT_EQ(heard_[1].kind, BoardEventKind::log_line);
  EXPECT_EQ(heard_[1].text, std::string(word_line_format) + "WATER");
  EXPECT_EQ(heard_[2].kind, BoardEventKind::sentence_changed);
  // The usage log is one of the listeners: the line is in the file.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"W WATER "}));
}

TEST(LogLine, ASentenceLineGivesTheSentenceAsItWasWritten) {
  EXPECT_EQ(sentence_of_line("D  I-WANT-WATER"), "I WANT WATER");
  EXPECT_EQ(sentence_of_line("D  I-WANT "), "I WANT");
  EXPECT_EQ(sentence_of_line("W WATER "), std::nullopt);
  EXPECT_EQ(sentence_of_line("D "), std::nullopt);
}

}  // namespace
