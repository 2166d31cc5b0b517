// The prediction row in context: the words that followed the previous word in
// the person's own sentences first; without a previous word, or without the
// setting, the row as the counts give it.
#include <string>
#include <vector>

#include "support/engine_fixture.h"

#include "engine/prediction/context_order.h"
#include "engine/prediction/prediction.h"

namespace {

struct FollowCase {
  const char* name;
  const char* listed;
  std::vector<std::string> followers;
  const char* ordered;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowersFirst : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowersFirst, PutsTheFollowersFirstInTheirOrder) {
  const FollowCase& c = GetParam();
  EXPECT_EQ(followers_first(c.listed, c.followers), c.ordered);
}

const FollowCase follow_cases[] = {
    {"FollowersInTheirOrderThenTheRest", "WAIT\nWATER\nWANT\nWAX\n", {"WANT", "WATER"}, "WANT\nWATER\nWAIT\nWAX\n"},
    {"NoFollowersKeepsTheList", "WAIT\nWANT\n", {}, "WAIT\nWANT\n"},
    {"AFollowerNotListedIsNotAdded", "WAIT\n", {"WANT"}, "WAIT\n"},
    {"ALineListedTwiceStaysTwice", "WANT\nWAIT\nWANT\n", {"WANT"}, "WANT\nWANT\nWAIT\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FollowersFirst, testing::ValuesIn(follow_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class ContextQuery : public EngineTest {
 protected:
  int query(const std::string& q, const std::string& previous, const std::string& before = "") {
    return engine_.prediction().init_query(engine_.dir_name(), q, {RecallOrder::by_count, previous, before});
  }
  // WAIT is the word most often chosen, but after I the person wrote WANT.
  void history() const {
    write(log_dir() / "02-Jan-2027",
          "W WAIT \nW WAIT \nW WAIT \nW WANT \nD  I-WANT-TEA\nD  PLEASE-WAIT\nD  WAIT-HERE\nD  I-WANT\n");
    write(workdir_ / "dict" / "A2Zwordslist.txt", "WALK\nWANT\nWATER\n");
  }
};

TEST_F(ContextQuery, AfterAPreviousWordItsFollowersComeFirst) {
  history();
  EXPECT_EQ(query("WA", "I"), 4);
  EXPECT_EQ(read(workdir_ / "res.txt"), "WANT\nWAIT\nWALK\nWATER\n");
  EXPECT_EQ(read(workdir_ / "res1.txt"), "WAIT\nWANT\n");
  EXPECT_EQ(read(workdir_ / "resNo.txt"), "4\n");
}

TEST_F(ContextQuery, WithoutAPreviousWordTheRowIsAsTheCountsGiveIt) {
  history();
  EXPECT_EQ(query("WA", ""), 4);
  EXPECT_EQ(read(workdir_ / "res.txt"), "WAIT\nWANT\nWALK\nWATER\n");
}

TEST_F(ContextQuery, APreviousWordThatNothingFollowedChangesNothing) {
  history();
  query("WA", "HELLO");
  EXPECT_EQ(read(workdir_ / "res.txt"), "WAIT\nWANT\nWALK\nWATER\n");
}

// After "I WANT" the person wrote WATER, after "WE WANT" WAFFLES: the pair
// decides before the previous word alone.
TEST_F(ContextQuery, TheTwoWordsBeforeComeBeforeThePreviousWordAlone) {
  write(log_dir() / "02-Jan-2027", "D  WE-WANT-WAFFLES\nD  WE-WANT-WAFFLES\nD  I-WANT-WATER\n");
  write(workdir_ / "dict" / "A2Zwordslist.txt", "WAFFLES\nWALK\nWATER\n");
  EXPECT_EQ(query("WA", "WANT", "I"), 3);
  EXPECT_EQ(read(workdir_ / "res.txt"), "WATER\nWAFFLES\nWALK\n");
  query("WA", "WANT");
  EXPECT_EQ(read(workdir_ / "res.txt"), "WAFFLES\nWATER\nWALK\n");
}

}  // namespace
