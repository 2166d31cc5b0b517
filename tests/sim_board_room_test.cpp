// What of a sentence the board can write: the simulator counts only that.
#include <gtest/gtest.h>

#include "tools/sim/board_room.h"

namespace {

// Puts blanks between the words but none at the end, so the result can be compared directly with
// what the board holds.
std::string repeated(const std::string& word, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i ? " " : "") + word;
  return out;
}

TEST(BoardRoom, TheBoardHoldsThirtyEntries) {
  struct Row {
    const char* name;
    std::string sentence;
    bool spelling;
    std::string held;
  };
  // The blanks count too: 10 + 1 + 9 + 1 + 9 = 30 characters.
  const std::string thirty_letters = "ABCDEFGHIJ KLMNOPQRS TUVWXYZAB";
  // An entry is a word, or a single character when spelling. Twelve words of 26 letters are far
  // from thirty entries but need 12 * 26 + 11 = 323 characters; eleven need 296, so the width
  // drops the last word whole. In the spelled row that would end on a blank, the thirtieth
  // character is that blank, and it is left off, which leaves 29.
  const Row rows[] = {
      {"a short sentence", "I WANT WATER", false, "I WANT WATER"},
      {"thirty words", repeated("GO", 30), false, repeated("GO", 30)},
      {"thirty-one words", repeated("GO", 31), false, repeated("GO", 30)},
      {"the shown text's width", repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 12), false,
       repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 11)},
      {"spelled: thirty characters", thirty_letters, true, thirty_letters},
      {"spelled: one more", thirty_letters + "C", true, thirty_letters},
      {"spelled: not ending on a blank", "ABCDEFGHIJ KLMNOPQRS TUVWXYZA BC", true, "ABCDEFGHIJ KLMNOPQRS TUVWXYZA"},
      {"spelled: a short sentence", "HI THERE", true, "HI THERE"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(held_by_board(r.sentence, r.spelling), r.held);
  }
}

}  // namespace
