/*
 * Runs one scanner pass on a fresh board and checks the group lit, the letters spoken, the label
 * shown and the polls made.
 */
#include "support/engine_fixture.h"

#include "engine/scanning/scanner.h"

namespace {

using BoardStart = EngineTest;

TEST_F(BoardStart, FirstPassOffersTheFirstGroup) {
  Scanner scanner(engine_.parts());
  scanner.pass();
  EXPECT_EQ(board_.colour(widget::group(0)), Colour::red);
  EXPECT_EQ(runner_.spoken_by("./playit.sh"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(board_.shown(widget::single_label(0)), "A");
  EXPECT_EQ(polls_, 10);
}

}  // namespace
