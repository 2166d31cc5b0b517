// The recalled sentences by recency: a sentence said often lately comes
// first, and a prefix kept before the blanks narrows them to the sentences it
// begins; by count they stay as the list has always given them.
#include <string>
#include <vector>

#include "support/engine_fixture.h"

#include "engine/prediction/prediction.h"
#include "engine/prediction/recall_order.h"

namespace {

TEST(RecallOrder, DailyFilesAreReadByTheirDayAndTheDictionaryFirst) {
  std::vector<std::string> files = {"logs/01-Feb-2027", "logs/02-Jan-2027", "logs/dict.txt", "logs/31-Dec-2026"};
  EXPECT_EQ(log_files_by_day(files),
            (std::vector<std::string>{"logs/dict.txt", "logs/31-Dec-2026", "logs/02-Jan-2027", "logs/01-Feb-2027"}));
}

struct RecencyCase {
  const char* name;
  const char* ranked;
  std::vector<const char*> logs;  // oldest first
  const char* ordered;
};

void PrintTo(const RecencyCase& c, std::ostream* os) { *os << c.name; }

class MostRecentFirst : public testing::TestWithParam<RecencyCase> {};

TEST_P(MostRecentFirst, OrdersByRecencyAndCount) {
  const RecencyCase& c = GetParam();
  std::vector<std::string_view> logs(c.logs.begin(), c.logs.end());
  EXPECT_EQ(most_recent_first(c.ranked, logs, "D", "D  "), c.ordered);
}

// Forty other sentences put a sentence said before them more than a half life
// back.
const std::string forty_others = [] {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "D  OTHER-" + std::to_string(i) + "\n";
  return text;
}();
const std::string said_twice_then_others = "D  OLD\nD  OLD\n" + forty_others;

const RecencyCase recency_cases[] = {
    {"SaidLatelyBeatsSaidMoreOftenLongAgo", "OLD\nNEW\n", {said_twice_then_others.c_str(), "D  NEW\n"}, "NEW\nOLD\n"},
    {"SaidOftenLatelyBeatsSaidOnceLately", "ONCE\nOFTEN\n", {"D  OFTEN\nD  OFTEN \nD  ONCE\n"}, "OFTEN\nONCE\n"},
    {"EqualWeightsKeepTheRankedOrder", "B\nA\n", {"D  A\nW A \nD  B\n", "D  A\nD  B\n"}, "B\nA\n"},
    {"TextsNoLineSaysComeLastInTheirOrder", "Z\nY\nX\n", {"D  X\n"}, "X\nZ\nY\n"},
    {"OnlyTheLinesOfThePrefixCount", "GO\nNO\n", {"D  NO\nW GO \n"}, "NO\nGO\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MostRecentFirst, testing::ValuesIn(recency_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class RecallQuery : public EngineTest {
 protected:
  int recall(const std::string& q, RecallOrder order) {
    return engine_.prediction().init_query(engine_.dir_name(), q, {order, "", ""});
  }
  std::string scratch(const std::string& name) const { return read(workdir_ / name); }
  // GOOD-NIGHT said twice long ago, GO-HOME and NO-THANKS lately.
  void history() const {
    write(log_dir() / "30-Dec-2026", "D  GOOD-NIGHT\nD  GOOD-NIGHT\n" + forty_others);
    write(log_dir() / "02-Jan-2027", "D  NO-THANKS\nD  GO-HOME\n");
    write(workdir_ / "dict" / "A2Zwordslist.txt", "GO\n");
  }
};

TEST_F(RecallQuery, ByCountAllSentencesComeMostFrequentFirstWhateverFollowsTheBlank) {
  history();
  EXPECT_EQ(recall(" GO", RecallOrder::by_count), 44);
  std::string res = scratch("res.txt");
  EXPECT_EQ(res.substr(0, res.find('\n') + 1), "GOOD-NIGHT\n");
  EXPECT_EQ(res.substr(res.size() - 3), "GO\n");
}

TEST_F(RecallQuery, ByRecencyAKeptPrefixAsksForTheSentencesItBeginsSaidLatelyFirst) {
  history();
  EXPECT_EQ(recall(" GO", RecallOrder::by_recency), 3);
  EXPECT_EQ(scratch("res.txt"), "GO-HOME\nGOOD-NIGHT\nGO\n");
  // The list of the pipeline stays as it gives it: by count.
  EXPECT_EQ(scratch("res1.txt"), "GOOD-NIGHT\nGO-HOME\n");
  EXPECT_EQ(scratch("resNo.txt"), "3\n");
}

TEST_F(RecallQuery, ByRecencyWithoutAPrefixEverySentenceSaidLatelyFirst) {
  history();
  EXPECT_EQ(recall(" ", RecallOrder::by_recency), 44);
  std::string res = scratch("res.txt");
  EXPECT_EQ(res.substr(0, res.find('\n') + 1), "GO-HOME\n");
}

}  // namespace
