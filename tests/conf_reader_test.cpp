// The one reader of aac.conf: what it takes from a value of each reading and
// what it says of a value it cannot take, in the one form for every setting.
#include <gtest/gtest.h>

#include <string>

#include "engine/config/config.h"

namespace {

// One line of aac.conf and what is expected after it; 400, 0 and 1000 are what a fresh
// Configuration keeps when the line sets nothing.
struct ReadCase {
  std::string text;
  int journal_days;
  int next_words;
  int wait_time;
  // Compared whole, so an empty string demands silence, as for "time -3".
  std::string said;  // on standard error
};

std::string ignored(const std::string& pair, const std::string& expected, const std::string& instead) {
  return "kivo: aac.conf: \"" + pair + "\" ignored (" + expected + " expected); " + instead + "\n";
}

const std::string days = "a whole number of days from 0 to 100000";

// Trailing text is judged by setting: "4x" is refused for journal_days, while "1.5abc" gives a
// time of 1.5 seconds, 1500 here. Too long a time is cut, not ignored: 61.5 becomes 60000. That
// case gives its length, 11, because a plain literal would end at the NUL and lose the x.
TEST(ConfReader, EachReadingTakesWhatTheBoardAlwaysTookAndSaysTheRest) {
  const ReadCase cases[] = {
      {"journal_days 40", 40, 0, 1000, ""},
      {"journal_days 0040", 40, 0, 1000, ""},
      {"journal_days -0", 0, 0, 1000, ""},
      {"journal_days 4x", 400, 0, 1000, ignored("journal_days 4x", days, "400 days are kept")},
      {"JOURNAL_DAYS -4", 400, 0, 1000, ignored("JOURNAL_DAYS -4", days, "400 days are kept")},
      {"journal_days 100001", 400, 0, 1000, ignored("journal_days 100001", days, "400 days are kept")},
      {"journal_days", 400, 0, 1000, "kivo: aac.conf: \"journal_days\" ignored (it has no value); 400 days are kept\n"},
      {"next 04", 400, 0, 1000, ignored("next 04", "a whole number of words from 0 to 4", "next is off")},
      {"time 1.5abc", 400, 0, 1500, ""},
      {"time 1e1", 400, 0, 10000, ""},
      {"time -3", 400, 0, 1000, ""},
      {std::string("time 61.5\0x", 11), 400, 0, 60000,
       "kivo: the dwell time 61.5 in aac.conf is longer than 60 seconds; 60 seconds are used\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Fresh for each case, so that no value carries over to the next.
    Configuration config;
    testing::internal::CaptureStderr();
    // An ignored value still leaves the reading as a whole a success.
    EXPECT_EQ(read_conf_text(config, c.text), conf_ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(config.journal_days, c.journal_days);
    EXPECT_EQ(config.next_words, c.next_words);
    EXPECT_EQ(config.wait_time, c.wait_time);
  }
}

}  // namespace
