// The layouts a person who only listens can use: every group told apart by
// its announcement, and announced as what it holds.
#include <gtest/gtest.h>

#include "tools/sim/audible_layout.h"

namespace {

// The reasons are compared as a whole vector, so their wording, number and order all count; an
// empty list means the layout is heard as itself.
struct Row {
  const char* name;
  Layout layout;
  std::vector<std::string> reasons;
};

TEST(AudibleLayout, ReasonsALayoutCannotBeHeardAsItself) {
  // A digit is a function only in its own place: 1 first, 2 second, 3 third. So "231" holds none
  // and may be spelled, while "213" still has the blanks in third place and is reported. Groups
  // such as "12" and "1", which hold nothing else, are announced "tem,plate" like "123".
  // Characters missing from the layout give no reason here: the row with two function groups has
  // lost Y, Z and '#' and is told only of the two that sound alike.
  const Row rows[] = {
      {"alphabetical", {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"}, {}},
      {"the function group in another place",
       {"ABC", "123", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "DEF"},
       {}},
      {"the function group short of the blanks",
       {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "12"},
       {}},
      {"TEMP among letters",
       {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "1XQ"},
       {"group 10 \"1XQ\" holds TEMP but is announced \"1 x q\""}},
      {"the shipped word layout of before",
       {"IOE", "WHR", "ADP", "NLG", "TUV", "MY3", "SFJ", "CB#", "1XZ", "K2Q"},
       {"group 6 \"MY3\" holds the blanks but is announced \"m y 3\"",
        "group 9 \"1XZ\" holds TEMP but is announced \"1 x z\"",
        "group 10 \"K2Q\" holds UNDO but is announced \"k 2 q\""}},
      {"digits out of their places are shown as they are",
       {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "231"},
       {}},
      {"a function item out of a group of its own",
       {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "213"},
       {"group 10 \"213\" holds the blanks but is announced \"2 1 3\""}},
      {"two function groups",
       {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "1", "123"},
       {"group 9 \"1\" and group 10 \"123\" both sound \"tem,plate\""}},
      {"two groups alike",
       {"ABC", "DEF", "ABC", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"},
       {"group 1 \"ABC\" and group 3 \"ABC\" both sound \"a b c\""}},
      {"empty groups hold nothing to tell apart", {"ABC", "", "", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(unheard_reasons(r.layout), r.reasons);
  }
}

TEST(AudibleLayout, UnderCueFirstGroupsMustBeginApart) {
  // Cue first speaks only the first character of a group of letters, so "ABC" and "AHI" clash
  // though they differ when spelled. Each clashing pair has its own reason, ordered by the earlier
  // group: groups 1, 3 and 5 give 1-3, 1-5 and 3-5. "Y2#" has UNDO in second place among other
  // characters, so it is spelled in full even under this cue.
  const Row rows[] = {
      {"alphabetical", {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"}, {}},
      {"a hash first and a group of one", {"#BC", "D", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZA", "123"}, {}},
      {"two groups that begin alike",
       {"ABC", "DEF", "AHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"},
       {"group 1 \"ABC\" and group 3 \"AHI\" both begin with \"a\" under cue first"}},
      {"three that begin alike",
       {"ABC", "DEF", "AHI", "JKL", "A", "PQR", "STU", "VWX", "YZ#", "123"},
       {"group 1 \"ABC\" and group 3 \"AHI\" both begin with \"a\" under cue first",
        "group 1 \"ABC\" and group 5 \"A\" both begin with \"a\" under cue first",
        "group 3 \"AHI\" and group 5 \"A\" both begin with \"a\" under cue first"}},
      {"a mixed group is spelled and said as before",
       {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "Y2#", "123"},
       {"group 9 \"Y2#\" holds UNDO but is announced \"y 2 done\""}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(unheard_reasons(r.layout, GroupCue::first), r.reasons);
  }
  // This is the layout that clashes above; only the cue differs, which shows that the reason comes
  // from the cue and not from the groups.
  EXPECT_EQ(unheard_reasons({"ABC", "DEF", "AHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"}, GroupCue::spell),
            std::vector<std::string>{})
      << "spelled, they sound apart";
}

TEST(AudibleLayout, TheMessageJoinsTheReasons) {
  EXPECT_EQ(unheard_message({"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"}), "");
  // Reasons about a single group come before those about pairs, even when the pair has the lower
  // numbers. "1Z#" is spelled, so it does not also clash with the "tem,plate" of group 10.
  EXPECT_EQ(unheard_message({"ABC", "DEF", "ABC", "JKL", "MNO", "PQR", "STU", "VWX", "1Z#", "123"}),
            "group 9 \"1Z#\" holds TEMP but is announced \"1 z done\"; "
            "group 1 \"ABC\" and group 3 \"ABC\" both sound \"a b c\"");
}

}  // namespace
