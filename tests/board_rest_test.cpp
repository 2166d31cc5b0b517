// The rest after silent cycles of the groups: the board goes quiet, shows
// that it rests, and the press that wakes it selects nothing.
#include <string>
#include <vector>

#include "engine/scanning/rest.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/scanner.h"
#include "engine/switch/settings.h"
#include "support/engine_fixture.h"

namespace {

class BoardRest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    put_fixed_labels();
    show(widget::sentence, "I WANT ");
  }

  // Passes until the board rests (or `limit` passes); the group offers made.
  int offers_until_rest(int limit) {
    int offers = 0;
    for (int p = 0; p < limit && !resting_; ++p) {
      if (!scan.group.move_next && scan.stage == Stage::groups) ++offers;
      scanner_.pass();
    }
    return offers;
  }

  // The board as the carer sees it at the poll where the switch is pressed.
  void press_during_rest(int poll_of_rest) {
    press_at_poll = [this, poll_of_rest](int) {
      if (board_.shown(widget::sentence) != resting_text) return false;
      if (!resting_) {
        resting_ = true;
        rest_started_ = polls_;
        speech_at_rest_ = runner_.runs.size();
        red_at_rest_ = board_.red();
      }
      return polls_ - rest_started_ == poll_of_rest;
    };
  }

  Scanner scanner_{engine_.parts()};
  bool resting_ = false;
  int rest_started_ = 0;
  std::size_t speech_at_rest_ = 0;
  std::vector<WidgetRef> red_at_rest_;
};

TEST_F(BoardRest, NeverWithoutTheSetting) {
  press_during_rest(1);
  EXPECT_EQ(offers_until_rest(200), 100);
  EXPECT_FALSE(resting_);
}

TEST_F(BoardRest, AfterWholeSilentCyclesAndAWakingPressSelectsNothing) {
  for (int cycles : {1, 2}) {
    SCOPED_TRACE(cycles);
    scan = ScanModel{};
    scanner_ = Scanner{engine_.parts()};
    resting_ = false;
    switch_settings.rest_cycles = cycles;
    // Rest for 50 polls (5 s), then the press.
    press_during_rest(50);
    EXPECT_EQ(offers_until_rest(200), 10 * cycles);
    ASSERT_TRUE(resting_);
    EXPECT_TRUE(red_at_rest_.empty()) << "an item stays highlighted during the rest";
    EXPECT_EQ(runner_.runs.size(), speech_at_rest_) << "spoken during the rest";
    EXPECT_EQ(board_.shown(widget::sentence), "I WANT ");
    EXPECT_EQ(scan.stage, Stage::groups) << "the waking press selected";

    runner_.runs.clear();
    scanner_.pass();
    scanner_.pass();
    EXPECT_EQ(board_.red(), (std::vector<WidgetRef>{widget::group(0)}));
    EXPECT_EQ(runner_.spoken_by("./playit.sh"), (std::vector<std::string>{"a", "b", "c"}));
  }
}

// Choosing anything starts the count again.
TEST_F(BoardRest, APressStartsTheCountAgain) {
  switch_settings.rest_cycles = 1;
  press_during_rest(1);
  for (int p = 0; p < 18; ++p) scanner_.pass();
  // A letter pass, as after a group was chosen, and back to the groups.
  scan.stage = Stage::letters;
  scanner_.pass();
  scan.stage = Stage::groups;
  EXPECT_EQ(offers_until_rest(200), 10);
}

}  // namespace
