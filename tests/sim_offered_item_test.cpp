// The simulator learns where the scan is from the board's events: every item
// the board tells it has put on offer is the one it has highlighted, in every
// stage, the row of next words included.
#include <set>
#include <string>
#include <vector>

#include "engine/model/stage.h"
#include "engine/scanning/board_events.h"
#include "support/engine_fixture.h"
#include "tools/sim/offered_item.h"

namespace {

class OfferedItem : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    put_fixed_labels();
    write(workdir_ / "dict" / "A2Zwordslist.txt", "ACE\nACHE\nACT\nBAD\nBED\nCAT\n");
    write(log_dir() / "dict.txt", "D  ACE-BED-CAT\nD  BAD-CAT\nW ACE \n");
    engine_.config().next_words = 4;
    engine_.events().listen([this](const BoardEvent& event) {
      if (event.kind != BoardEventKind::offered) return;
      std::vector<WidgetRef> red = board_.red();
      ASSERT_EQ(red.size(), 1u) << "stage " << static_cast<int>(event.stage) << " position " << event.position;
      WidgetRef offered = offered_widget(event.stage, event.position);
      // A group's place is that of the group announced, which is all the
      // person goes by: only its kind is that of the button lit.
      if (event.stage == Stage::groups) {
        EXPECT_EQ(red[0].kind, offered.kind);
      } else {
        EXPECT_EQ(red[0], offered) << "stage " << static_cast<int>(event.stage) << " position " << event.position;
      }
      seen_.insert({static_cast<int>(event.stage), event.position});
      // Presses now and then, in no cycle of the scan's, lead it through
      // every stage.
      random_ = random_ * 1103515245u + 12345u;
      if ((random_ >> 16) % 3 == 0) press();
    });
    runner_.on_run = [this](const Argv& argv) {
      if (argv[0] == "./doneit.sh") press();
    };
  }

  std::set<std::pair<int, int>> seen_;
  unsigned random_ = 1;
};

TEST_F(OfferedItem, EveryItemToldOnOfferIsTheOneHighlighted) {
  Scanner scanner(engine_.parts());
  for (int pass = 0; pass < 3000 && !HasFatalFailure(); ++pass) scanner.pass();
  // Every stage and the items of each were offered.
  for (auto [stage, position] : std::vector<std::pair<Stage, int>>{{Stage::groups, 0},
                                                                   {Stage::groups, 9},
                                                                   {Stage::letters, 0},
                                                                   {Stage::letters, 3},
                                                                   {Stage::prediction_row, 0},
                                                                   {Stage::prediction_row, 1},
                                                                   {Stage::prediction_row, 2},
                                                                   {Stage::prediction_row, 6},
                                                                   {Stage::done_erase, 0},
                                                                   {Stage::done_erase, 1}}) {
    EXPECT_TRUE(seen_.count({static_cast<int>(stage), position}))
        << "stage " << static_cast<int>(stage) << " position " << position;
  }
}

}  // namespace
