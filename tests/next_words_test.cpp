// The words this person most often wrote next, from their log files as the
// board leaves them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/prediction/next_words.h"

namespace {

// Table-driven checks of the word predictions drawn from log texts. Each row gives the texts, the
// word before and a limit, and the loop compares the returned words in order. A second table adds
// the word before the previous one and checks that followers of the pair lead, then those of the
// previous word alone. The log texts are passed as views, so the strings behind them must live
// until the calls return.
struct Row {
  const char* name;
  std::vector<std::string> texts;
  std::string previous;
  std::size_t n;
  std::vector<std::string> words;
};

TEST(NextWords, MostOftenFollowedFirst) {
  const std::string day = "W I \nW WANT \nD  I-WANT-WATER\nD  I-WANT-TEA\nD  I-WANT-WATER\nW TEA \nD  YOU-ARE-KIND\n";
  // An empty previous word asks for the first words of sentences. The cut-word rows turn on
  // length: a D line of 33 characters is full, so its last word may be incomplete and is not
  // offered, though the words before it still count.
  const Row rows[] = {
      {"after a word", {day}, "WANT", 4, {"WATER", "TEA"}},
      {"at the start of a sentence", {day}, "", 4, {"I", "YOU"}},
      {"no more than asked for", {day}, "WANT", 1, {"WATER"}},
      {"none asked for", {day}, "WANT", 0, {}},
      {"a word never written before another", {day}, "WATER", 4, {}},
      {"a word not written at all", {day}, "HELLO", 4, {}},
      {"the word lines are not sentences", {"W I \nW WANT \nW TEA \n"}, "", 4, {}},
      {"as frequent: descending, as the prediction row orders them",
       {"D  I-SEE-A\nD  I-SEE-ABC\nD  I-SEE-B\n"},
       "SEE",
       4,
       {"B", "ABC", "A"}},
      {"every file counts, dict.txt too, each line as often as it is there",
       {"D  I-WANT-TEA\n", "D  I-WANT-WATER\nD  I-WANT-TEA\n", "D  I-WANT-TEA\n"},
       "WANT",
       4,
       {"TEA", "WATER"}},
      {"a word after itself", {"D  NO-NO-NO\n"}, "NO", 4, {"NO"}},
      {"a sentence spelt: its letters are its words", {"D  I-------W-A-N-T-------T-E-A\n"}, "WANT", 4, {"TEA"}},
      {"a sentence spelt begins with its first word", {"D  H-I-------Y-O-U\nD  H-I\n"}, "", 4, {"HI"}},
      {"a whole word within a spelt sentence stands apart from the letters after it",
       {"D  I-------WANT-T-O-------G-O\n"},
       "WANT",
       4,
       {"TO"}},
      {"a word of one letter within a spelt sentence", {"D  I-------A-M-------A-------C-A-T\n"}, "AM", 4, {"A"}},
      {"a sentence composed of words is not joined", {"D  I-SEE-A-B\n"}, "A", 4, {"B"}},
      {"the last word of a spelt sentence the log cut is left out",
       {"D  I-------W-A-N-T-------W-A-T-E \n"},
       "WANT",
       4,
       {}},
      {"a line cut at the log's width may end in a cut word",
       {"D  I-WOULD-LIKE-TO-GO-OUTSIDE-NOW\n"},
       "OUTSIDE",
       4,
       {}},
      {"the words before the cut one count", {"D  I-WOULD-LIKE-TO-GO-OUTSIDE-NOW\n"}, "GO", 4, {"OUTSIDE"}},
      {"a full line ending with a blank holds whole words",
       {"D  I-WOULD-LIKE-TO-GO-OUTSIDE-N \n"},
       "OUTSIDE",
       4,
       {"N"}},
      {"a last line without a line feed", {"D  I-WANT-TEA"}, "WANT", 4, {"TEA"}},
      {"a line that only looks like a sentence", {"D I-WANT-TEA\nDD  I-WANT-TEA\n"}, "WANT", 4, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The views point into r.texts, which the table keeps alive for the whole loop.
    std::vector<std::string_view> texts(r.texts.begin(), r.texts.end());
    EXPECT_EQ(next_words(texts, r.previous, r.n), r.words);
  }
}

}  // namespace

namespace {

// Has no texts of its own: the rows are all asked of the same four sentences.
struct PairRow {
  const char* name;
  std::string before;
  std::string previous;
  std::size_t n;
  std::vector<std::string> words;
};

// After "I WANT" the person wrote WATER once, after "WE WANT" TEA twice.
TEST(NextWordsInContext, ThePairFirstThenThePreviousWordAlone) {
  // After WANT alone the order is TEA (2), then WATER and MILK (1 each, descending). After I WANT,
  // WATER moves to the front and is not repeated among the rest.
  const std::string day = "D  WE-WANT-TEA\nD  WE-WANT-TEA\nD  I-WANT-WATER\nD  YOU-WANT-MILK\n";
  std::vector<std::string_view> views = {day};
  const PairRow rows[] = {
      {"the pair's follower first", "I", "WANT", 4, {"WATER", "TEA", "MILK"}},
      {"no more than asked for", "I", "WANT", 1, {"WATER"}},
      {"a pair never written: the previous word alone", "THEY", "WANT", 4, {"TEA", "WATER", "MILK"}},
      {"no word before: the previous word alone", "", "WANT", 4, {"TEA", "WATER", "MILK"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(next_words_in_context(views, row.before, row.previous, row.n), row.words) << row.name;
  }
  EXPECT_EQ(next_words_in_context(views, "", "WANT", 4), next_words(views, "WANT", 4));
  // The pair query by itself does not fill up to four with followers of WANT alone.
  EXPECT_EQ(next_words_after_pair(views, "I", "WANT", 4), (std::vector<std::string>{"WATER"}));
}

}  // namespace
