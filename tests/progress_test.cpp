// The progress report's figures from hand-made journals, and the advice on
// the dwell at the borders of its rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/progress/advice.h"
#include "engine/progress/export.h"
#include "engine/progress/figures.h"
#include "engine/progress/plots.h"
#include "engine/progress/report.h"
#include "engine/progress/tally.h"
#include "engine/system/files.h"
#include "support/left_out_notice.h"
#include "support/peak_memory.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// The date handed to the tallies below, and the last day of the periods read from a folder. The
// journal file names in the folder tests are chosen around it, so changing it shifts which of them
// fall inside the period.
const year_month_day today{year(2026), month(3), day(4)};
const std::string header = "#kivo-journal\t1\n";
// A start line that stops after three number fields, with no cue, no groups' dwell and no row of
// next words. The 1500 is the dwell in milliseconds. The time of day takes exactly the first 12
// characters, and the midnight tests cut it off by that length to put in another.
const std::string start =
    "08:00:00.000\tstart\tdesktop\t1500\tword\tABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0\n";

// Ends every event with a newline. A test that wants a cut last line has to append it outside this
// helper.
std::string lines(const std::vector<std::string>& events) {
  std::string text;
  for (const std::string& e : events) text += e + "\n";
  return text;
}

// Stands for a figure that must be absent because there is nothing to divide by, such as words per
// minute on a day without a sentence. An expected 0.0 is different: there the figure must be
// present and zero.
std::optional<double> none;

// One journal and the figures it must give. Shares run from 0 to 1, corrections are per 100
// selections, and scanning and resting are in seconds. The initialisers go by position, so a new
// field in the middle shifts the numbers after it in every row.
struct FigureRow {
  const char* name;
  std::string text;
  int sentences, words, characters, presses;
  std::optional<double> wpm, cpm, presses_per_word, predicted_share, recalled_share, corrections_per_100, late_share;
  double scanning, resting;
  int pauses;
};

// Checks first that both sides are present or both absent. A failed ASSERT leaves just this
// helper, which keeps the dereference below from reaching an empty value, while the caller goes on
// to its next figure.
void expect_near(const std::optional<double>& got, const std::optional<double>& want, const char* what) {
  ASSERT_EQ(got.has_value(), want.has_value()) << what;
  if (want) {
    EXPECT_NEAR(*got, *want, 1e-9) << what;
  }
}

// No day is a different answer from a day of zeros: a header alone gives an empty optional, while
// a header with a start and a close gives a tally, even with no sentence in it.
TEST(ProgressFigures, FilesThatGiveNoDay) {
  const std::pair<const char*, std::string> rows[] = {
      {"a journal of an older version", "#kivo-journal\t0\n" + start},
      {"a file that is no journal", start},
      {"only the header", header},
      {"nothing", ""},
  };
  for (const auto& [name, text] : rows) EXPECT_FALSE(tally_journal(text, today).has_value()) << name;
}

TEST(ProgressFigures, FromHandMadeJournals) {
  // Composing runs from the first selection at 08:00:10.001 to `done` at 08:00:40.001, which is 30
  // s. Two words in half a minute make 4 words per minute and eight characters make 16. Three
  // presses for two words give 1.5, and one predicted word of two gives 0.5. Scanning runs from
  // start to close, 60 s.
  const std::string one_sentence =
      header + start +
      lines({"08:00:10.000\tpress\t1\t0\t900", "08:00:10.001\tselect\tgroup", "08:00:20.000\tpress\t3\t2\t700",
             "08:00:20.001\tselect\tword", "08:00:20.002\tlength\t1\t4", "08:00:40.000\tpress\t4\t0\t800",
             "08:00:40.001\tselect\tdone", "08:00:40.001\tsentence\t2\t2\t8\t1\tcomposed", "08:01:00.000\tclose"});
  // In the pause row the 90 s between 08:00:20 and 08:01:50 drop out of composing, leaving 10 + 10
  // = 20 s, but stay in the 180 s of scanning. Two corrections in four selections give 50 per 100.
  // Presses at 299 and 0 ms are late and those at 300 and 1000 are not, so the share is 0.5. The
  // rest row scans 10 s before the rest and 10 s after the wake, and rests for 300 s.
  const FigureRow rows[] = {
      {"one sentence", one_sentence, 1, 2, 8, 3, 2 / (30.0 / 60), 8 / (30.0 / 60), 1.5, 0.5, 0.0, 0.0, 0.0, 60, 0, 0},
      {"a pause over 60 s is left out and counted apart",
       header + start +
           lines({"08:00:10.000\tselect\tgroup", "08:00:20.000\tselect\tletter", "08:01:50.000\tselect\tword",
                  "08:02:00.000\tselect\tdone", "08:02:00.000\tsentence\t1\t1\t3\t1\trecalled", "08:03:00.000\tclose"}),
       1, 1, 3, 0, 1 / (20.0 / 60), 3 / (20.0 / 60), 0.0, 1.0, 1.0, 0.0, none, 180, 0, 1},
      {"a day with no sentence",
       header + start + lines({"08:00:10.000\tpress\t1\t0\t900", "08:00:10.001\tselect\tgroup", "08:00:30.000\tclose"}),
       0, 0, 0, 1, none, none, none, none, none, 0.0, 0.0, 30, 0, 0},
      {"corrections",
       header + start +
           lines({"08:00:01.000\tselect\tgroup", "08:00:02.000\tselect\terase", "08:00:03.000\tselect\tundo",
                  "08:00:04.000\tselect\tletter", "08:00:05.000\tclose"}),
       0, 0, 0, 0, none, none, none, none, none, 50.0, none, 5, 0, 0},
      {"late presses: before 0.3 s, not at it",
       header + start +
           lines({"08:00:01.000\tpress\t1\t0\t299", "08:00:02.000\tpress\t1\t1\t300", "08:00:03.000\tpress\t1\t2\t0",
                  "08:00:04.000\tpress\t1\t3\t1000", "08:00:05.000\tclose"}),
       0, 0, 0, 4, none, none, none, none, none, none, 0.5, 5, 0, 0},
      {"a cut last line and a line that cannot be read are left out",
       header + start + lines({"08:00:01.000\tpress\t1\t0\t100", "08:00:0x.000\tpress\t1\t0\t100"}) +
           "08:00:09.000\tpress\t1\t0\t1",
       0, 0, 0, 1, none, none, none, none, none, none, 1.0, 1, 0, 0},
      {"rest and wake; a session without a close ends at its last line",
       header + start + lines({"08:00:10.000\trest", "08:05:10.000\twake", "08:05:20.000\tpress\t1\t0\t900"}), 0, 0, 0,
       1, none, none, none, none, none, none, 0.0, 20, 300, 0},
  };
  for (const FigureRow& r : rows) {
    SCOPED_TRACE(r.name);
    // The date comes from the caller, because journal lines carry a time of day and no date.
    auto tally = tally_journal(r.text, today);
    ASSERT_TRUE(tally.has_value());
    DayFigures f = figures_of(*tally);
    EXPECT_EQ(f.sentences, r.sentences);
    EXPECT_EQ(f.words, r.words);
    EXPECT_EQ(f.characters, r.characters);
    EXPECT_EQ(f.presses, r.presses);
    expect_near(f.words_per_minute, r.wpm, "words per minute");
    expect_near(f.characters_per_minute, r.cpm, "characters per minute");
    expect_near(f.presses_per_word, r.presses_per_word, "presses per word");
    expect_near(f.predicted_word_share, r.predicted_share, "predicted share");
    expect_near(f.recalled_sentence_share, r.recalled_share, "recalled share");
    expect_near(f.corrections_per_100, r.corrections_per_100, "corrections");
    expect_near(f.late_press_share, r.late_share, "late presses");
    EXPECT_DOUBLE_EQ(f.seconds_scanning, r.scanning);
    EXPECT_DOUBLE_EQ(f.seconds_resting, r.resting);
    EXPECT_EQ(f.pauses, r.pauses);
  }
}

// A sentence begun at 23:59:30 and finished at 00:00:40 in the file of the
// day it was begun. A reader that knows no `midnight` line (it skips it) still
// counts the sentence whole in that day; the time across midnight goes
// backwards for it, and it takes no time for that step rather than a
// negative one.
TEST(ProgressFigures, ASentenceCarriedPastMidnight) {
  // Builds the same evening each time, with only the event at 00:00:10 differing. Cutting 12
  // characters from `start` removes its 08:00:00.000, so that the session begins at 23:59:00
  // instead.
  auto carried = [](const char* mark) {
    return header + "23:59:00.000" + start.substr(12) +
           lines({"23:59:30.000\tselect\tgroup", "23:59:40.000\tselect\tword", std::string("00:00:10.000\t") + mark,
                  "00:00:10.000\tselect\tword", "00:00:40.000\tselect\tdone",
                  "00:00:40.000\tsentence\t2\t2\t8\t2\tcomposed"});
  };
  // With the mark, composing is 10 + 30 + 30 = 70 s and the session runs 100 s, from 23:59:00 to
  // 00:00:40. Without it the step from 23:59:40 to 00:00:10 counts as nothing, leaving 10 + 30 =
  // 40 s, and a session that ends at an earlier time of day than it began has 0 s of scanning.
  const struct {
    const char* name;
    std::string text;
    std::int64_t composing_ms, scanning_ms;
  } rows[] = {
      {"marked", carried("midnight\t1"), 70000, 100000},
      {"as read without the mark", carried("unknown\t1"), 40000, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto tally = tally_journal(r.text, today);
    ASSERT_TRUE(tally.has_value());
    EXPECT_EQ(tally->sentences, 1);
    EXPECT_EQ(tally->words, 2);
    // The four `select` lines are counted one by one, on both sides of midnight, whether or not
    // the mark is understood.
    EXPECT_EQ(tally->selections, 4);
    EXPECT_EQ(tally->composing_ms, r.composing_ms);
    EXPECT_EQ(tally->scanning_ms, r.scanning_ms);
    EXPECT_EQ(tally->pauses, 0);
  }
}

// The same sentence with a `midnight` line no true midnight writes: a clock
// put right by days while the sentence was held, and counts so large that
// their times of day would not fit a day's sums. No day is given more than
// its 24 hours; a count past any clock's is a line that cannot be read.
TEST(ProgressFigures, NoDayHoldsMoreThanItsHours) {
  // 86,400,000 ms. The factor is 64 bits wide so that the sums made from it are too.
  constexpr std::int64_t day_ms = 24LL * 3600 * 1000;
  auto carried = [](const std::string& mark) {
    return header + "23:59:00.000" + start.substr(12) +
           lines({"23:59:30.000\tselect\tgroup", "23:59:40.000\tselect\tword", "00:00:10.000\t" + mark,
                  "00:00:10.000\tselect\tword", "00:00:40.000\tselect\tdone",
                  "00:00:40.000\tsentence\t2\t2\t8\t2\tcomposed"});
  };
  // A jump of five days is far over the 60 s of a pause, so it is counted as one pause and leaves
  // composing at 10 + 30 = 40 s, with pause and scanning both held at one day. The three largest
  // counts give the result of a journal with no mark. The first of them, 100000000000 days, is
  // 8.64e18 ms and would still fit in 64 bits, yet it is refused as well; 300000000000 days would
  // not fit.
  const struct {
    const char* name;
    std::string mark;
    std::int64_t scanning_ms, composing_ms, paused_ms;
    int pauses;
  } rows[] = {
      {"a clock put right by five days", "midnight\t5", day_ms, 40000, day_ms, 1},
      {"a clock put right by four hundred years", "midnight\t146097", day_ms, 40000, day_ms, 1},
      {"a count of millions of years", "midnight\t100000000000", 0, 40000, 0, 0},
      {"a count whose time would overflow", "midnight\t300000000000", 0, 40000, 0, 0},
      {"the largest count", "midnight\t9223372036854775807", 0, 40000, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto tally = tally_journal(carried(r.mark), today);
    ASSERT_TRUE(tally.has_value());
    EXPECT_EQ(tally->sentences, 1);
    EXPECT_EQ(tally->scanning_ms, r.scanning_ms);
    EXPECT_EQ(tally->composing_ms, r.composing_ms);
    EXPECT_EQ(tally->paused_ms, r.paused_ms);
    EXPECT_EQ(tally->pauses, r.pauses);
  }
}

// Gives each test a new temporary folder holding one user, `ann`, and a reader of its own. The
// user's folder is not made in advance, so a test can also look at a user who has none.
class ProgressFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A local array and not a pointer to a literal, because mkdtemp writes the final name over the
    // six X's. The path in `dir_` keeps a copy, since the array ends with this function.
    char pattern[] = "/tmp/kivo-progress-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Creates the user's journal folder on first use, so a test that never calls this leaves the
  // folder missing.
  void journal(const char* name, const std::string& text) {
    fs::create_directories(dir_ / "ann" / "journal");
    write_file((dir_ / "ann" / "journal" / name).string(), text);
  }
  // The last part of this path is what the report shows as the user's name, here `ann`.
  std::string user() const { return (dir_ / "ann").string(); }
  ProgressReport read_progress(const std::string& user_dir, int days, std::chrono::year_month_day day) {
    return reader_.read(user_dir, days, day);
  }
  fs::path dir_;
  ProgressReader reader_;
};

// Both cases must come back as ordinary empty reports, since a user who has not yet written
// anything has no journal folder.
TEST_F(ProgressFolder, AMissingOrEmptyFolderGivesNoDaysAndNoAdvice) {
  ProgressReport missing = read_progress(user(), 30, today);
  EXPECT_TRUE(missing.days.empty());
  fs::create_directories(dir_ / "ann" / "journal");
  ProgressReport empty = read_progress(user(), 30, today);
  EXPECT_TRUE(empty.days.empty());
  EXPECT_FALSE(empty.advice.time.has_value());
  // Compared as a whole, so the wording of the reason, the spacing and the final newline are all
  // fixed here. Without days the list closes on the same line.
  EXPECT_EQ(report_json(empty),
            "{\"user\": \"ann\", \"days\": [], \"advice\": {\"time\": null, \"reason\": \"There "
            "are no selections in these days, so nothing to go on.\"}}\n");
}

// A sparse journal day of a gigabyte takes no room on the disk, so it is
// never pruned: it is left out and said once, the other days are reported,
// and it costs no memory.
TEST_F(ProgressFolder, AJournalDayPastTheCapIsLeftOutAndTheOtherDaysReported) {
  // Two selections' worth of lines would do no more than this: the day only has to be readable to
  // appear in the report.
  const std::string day_text = header + start + lines({"08:00:01.000\tselect\tgroup", "08:00:02.000\tclose"});
  for (const char* name : {"2026-03-01.tsv", "2026-03-03.tsv"}) journal(name, day_text);
  // With the two ordinary days these make five dates inside the seven that end today, so the
  // period cannot be what keeps the large ones out.
  const std::pair<const char*, std::uintmax_t> huge[] = {
      {"2026-03-02.tsv", 256 * megabyte}, {"2026-03-04.tsv", 1024 * megabyte}, {"2026-02-28.tsv", 4096 * megabyte}};
  for (const auto& [name, size] : huge) {
    // The file begins as a readable journal and is then grown, the new part reading as zeros. Its
    // size is therefore what leaves it out, and not a bad header.
    journal(name, day_text);
    fs::resize_file(dir_ / "ann" / "journal" / name, size);
  }
  // The capture spans both reads below, because the notice has to appear once for the two together
  // and not once for each.
  testing::internal::CaptureStderr();
  ProgressReport r;
  // The report is assigned inside the measured call so that the memory for reading and for
  // building it is part of the rise.
  std::size_t rise = peak_memory_rise([&] {
    r = read_progress(user(), 7, today);
    read_progress(user(), 7, today);
  });
  std::string err = testing::internal::GetCapturedStderr();
  std::vector<std::string> dates;
  for (const DayFigures& d : r.days) dates.push_back(iso_date(d.date));
  EXPECT_EQ(dates, (std::vector<std::string>{"2026-03-01", "2026-03-03"}));
  // Far below the smallest of the large files, 256 megabytes, so reading even one of them whole
  // would fail here.
  EXPECT_LE(rise, 8 * megabyte);
  for (const auto& [name, size] : huge) EXPECT_EQ(times_left_out(err, user() + "/journal/" + name), 1) << err;
}

// Seven days ending on 4 March begin on 26 February, both ends included. The files of 25 February
// and 5 March lie one day outside on either side, and the files are written out of order so that
// the sorting is tested too.
TEST_F(ProgressFolder, ThePeriodsDaysOldestFirst) {
  const std::string day_text = header + start + lines({"08:00:01.000\tselect\tgroup", "08:00:02.000\tclose"});
  for (const char* name : {"2026-03-04.tsv", "2026-02-26.tsv", "2026-02-25.tsv", "2026-03-01.tsv", "2026-03-05.tsv"}) {
    journal(name, day_text);
  }
  // Inside the period but with a version the reader does not know, so it must give no day rather
  // than a row of zeros.
  journal("2026-03-02.tsv", "#kivo-journal\t9\n");
  ProgressReport r = read_progress(user(), 7, today);
  std::vector<std::string> dates;
  for (const DayFigures& d : r.days) dates.push_back(iso_date(d.date));
  EXPECT_EQ(dates, (std::vector<std::string>{"2026-02-26", "2026-03-01", "2026-03-04"}));
  // An absent figure is an empty field and a zero is written as 0. With one selection and no
  // press, corrections are 0 while the share of late presses is empty. The settings come from the
  // start line: 1500 ms appears as 1.5 for both dwells.
  EXPECT_EQ(report_csv(r),
            "date,sentences,words,characters,presses,words_per_minute,characters_per_minute,presses_per_word,"
            "presses_per_character,predicted_word_share,recalled_sentence_share,corrections_per_100,late_press_share,"
            "seconds_scanning,seconds_resting,time,time_groups,next,cue\n"
            "2026-02-26,0,0,0,0,,,,,,,0,,2,0,1.5,1.5,0,spell\n2026-03-01,0,0,0,0,,,,,,,0,,2,0,1.5,1.5,0,spell\n"
            "2026-03-04,0,0,0,0,,,,,,,0,,2,0,1.5,1.5,0,spell\n");

  std::vector<Plot> plots = plots_of(r);
  ASSERT_EQ(plots.size(), plotted_figures().size());
  // Picked by position, so this 6 has to follow any change in the order of the plotted figures.
  // Corrections suit the test because these days have a value for them, while the per-minute
  // figures are absent.
  const Plot& corrections = plots[6];
  // An ASSERT, because the lines below index the points and would read past the end of a shorter
  // list.
  ASSERT_EQ(corrections.points.size(), 3u);
  EXPECT_EQ(corrections.points[0].x, 0);
  // Points are placed by date and not by their number in the list: 26 February is at 0 and 4 March
  // at 6, so days without a journal leave a gap.
  EXPECT_EQ(corrections.points[2].x, 6);
  ASSERT_TRUE(corrections.trend.has_value());
  // The three values are all 0, so the trend is present and flat.
  EXPECT_EQ(corrections.trend->slope, 0);
}

// Composing takes 30 s, so one word gives 2 per minute and three characters give 6. One press for
// three characters is 0.333 after rounding. There is no close, so scanning ends at the last line,
// 40.001 s after the start. The two selections are below the 20 the advice waits for.
TEST(ProgressJson, ADayWithEveryField) {
  auto tally = tally_journal(header + start +
                                 lines({"08:00:10.000\tpress\t1\t0\t900", "08:00:10.001\tselect\tgroup",
                                        "08:00:40.001\tselect\tdone", "08:00:40.001\tsentence\t1\t1\t3\t0\tcomposed"}),
                             today);
  ASSERT_TRUE(tally);
  // The quote in the name has to come out escaped, or it would end the JSON string early.
  ProgressReport r = report_of("o\"k", {*tally}, 30, today);
  EXPECT_EQ(report_json(r),
            "{\"user\": \"o\\\"k\", \"days\": [\n"
            "  {\"date\": \"2026-03-04\", \"sentences\": 1, \"words\": 1, \"characters\": 3, \"presses\": 1, "
            "\"words_per_minute\": 2, \"characters_per_minute\": 6, \"presses_per_word\": 1, "
            "\"presses_per_character\": 0.333, \"predicted_word_share\": 0, \"recalled_sentence_share\": 0, "
            "\"corrections_per_100\": 0, \"late_press_share\": 0, \"seconds_scanning\": 40.001, "
            "\"seconds_resting\": 0, \"time\": 1.5, \"time_groups\": 1.5, \"next\": 0, \"cue\": \"spell\"}\n"
            "], \"advice\": {\"time\": null, \"reason\": \"Only 2 selections in these days: too few to advise on the "
            "time of 1.5 s (the advice waits for 20).\"}}\n");
}

// The cue and the groups' dwell of the day's last start: a start line of an
// older board, without them, reads as the board then worked (groups spelled,
// waiting the dwell of `time`).
// A user folder's name is whatever bytes the disk holds; the JSON stays valid
// UTF-8 whatever they are.
TEST(ProgressJson, TheUsersNameIsValidUtf8WhateverItsBytes) {
  // The left side is raw bytes, the right side the text expected in the JSON, where a replacement
  // is the six characters of the escape. Each byte that is not part of valid UTF-8 gets a
  // replacement of its own: the surrogate's three bytes give three, and a three-byte character cut
  // after two gives two.
  const std::pair<std::string, std::string> names[] = {
      {"ann", "ann"},
      {"zo\xc3\xab", "zo\xc3\xab"},                                      // UTF-8 kept as it is
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "\xe2\x82\xac\xf0\x9f\x98\x80"},  // three and four bytes
      {"zo\xeb", "zo\\ufffd"},                                           // Latin-1
      {"\xc0\xaf", "\\ufffd\\ufffd"},                                    // overlong
      {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},                         // a surrogate
      {"\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},              // past U+10FFFF
      {"a\xe2\x82", "a\\ufffd\\ufffd"},                                  // cut short
      {"a\"b\\c\n", "a\\\"b\\\\c\\u000a"},
  };
  for (const auto& [name, in_json] : names) {
    ProgressReport r;
    r.user = name;
    std::string json = report_json(r);
    // Compares just the part before the list of days, which is where the name stands.
    EXPECT_EQ(json.substr(0, json.find(", \"days\"")), "{\"user\": \"" + in_json + "\"") << name;
  }
}

TEST(ProgressFigures, TheGroupSettingsOfTheDaysLastStart) {
  // Without its newline, so that rows can append more fields to the same line; `lines` adds the
  // newline afterwards.
  const std::string older =
      "08:00:00.000\tstart\tdesktop\t1500\tword\tABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0";
  // An empty `summary` means the text is not compared in that row. Dwells are expected in seconds
  // although the journal holds milliseconds.
  struct Row {
    const char* name;
    std::vector<std::string> events;
    std::optional<double> time, time_groups;
    std::string cue, summary;
  };
  // A missing groups' dwell takes the value of `time`, and a missing or unknown cue reads as
  // `spell`. The last start replaces the earlier one whole: after `first` with 1200 ms, a start
  // with `spell` and 2000 ms leaves nothing of the first. A day without a start has neither dwell,
  // and an empty cue.
  const Row rows[] = {
      {"an older start", {older}, 1.5, 1.5, "spell", "Settings: time 1.5 s, time_groups 1.5 s, cue spell, next 0\n"},
      {"cue first with the groups' own dwell",
       {older + "\tfirst\t1200"},
       1.5,
       1.2,
       "first",
       "Settings: time 1.5 s, time_groups 1.2 s, cue first, next 0\n"},
      {"fields after them are skipped", {older + "\tfirst\t2000\t4\tlater"}, 1.5, 2, "first", ""},
      {"a cue of a later board reads as spelled", {older + "\tsome\t1500"}, 1.5, 1.5, "spell", ""},
      {"the last start counts",
       {older + "\tfirst\t1200", "09:00:00.000\tclose",
        "10:00:00.000\tstart\tdesktop\t2000\tword\tA B C D E F G H I J"
        "\t0\t0\t0\tspell\t2000"},
       2,
       2,
       "spell",
       "Settings: time 2 s, time_groups 2 s, cue spell, next 0\n"},
      {"a day without a start", {"00:00:10.000\tselect\tgroup"}, none, none, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto tally = tally_journal(header + lines(r.events), today);
    ASSERT_TRUE(tally);
    DayFigures f = figures_of(*tally);
    expect_near(f.time, r.time, "time");
    expect_near(f.time_groups, r.time_groups, "time_groups");
    EXPECT_EQ(f.cue, r.cue);
    std::string summary = day_summary(f);
    if (!r.summary.empty()) {
      EXPECT_NE(summary.find(r.summary), std::string::npos) << summary;
    }
    // With no start there are no settings to show, so the line must be missing altogether rather
    // than filled with defaults.
    if (!f.time) {
      EXPECT_EQ(summary.find("Settings"), std::string::npos) << summary;
    }
  }
}

// A carer sees on which day the row of next words was changed: the day
// gives the setting of its last start; a start line that does not say (a
// board from before the setting) gives off.
TEST(ProgressFigures, TheRowOfNextWordsOfTheDaysLastStart) {
  // Has no time of day in front and ends with a tab, so a row can put its own time before it and
  // the number of next words after it, also twice in one journal.
  const std::string with_next =
      "\tstart\tdesktop\t1500\tword\tABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0\tspell\t1500\t";
  const std::tuple<const char*, std::string, int, const char*> rows[] = {
      {"a start from before the setting", start, 0, "Settings: time 1.5 s, time_groups 1.5 s, cue spell, next 0\n"},
      {"next 4", "08:00:00.000" + with_next + "4\n", 4, "Settings: time 1.5 s, time_groups 1.5 s, cue spell, next 4\n"},
      {"changed between two starts", "08:00:00.000" + with_next + "4\n09:00:00.000" + with_next + "2\n", 2,
       "Settings: time 1.5 s, time_groups 1.5 s, cue spell, next 2\n"},
      {"changed back to off", "08:00:00.000" + with_next + "3\n" + "09:00:00.000" + with_next + "0\n", 0,
       "Settings: time 1.5 s, time_groups 1.5 s, cue spell, next 0\n"},
  };
  for (const auto& [what, starts, next_words, said] : rows) {
    SCOPED_TRACE(what);
    auto tally = tally_journal(header + starts + lines({"10:00:00.000\tclose"}), today);
    ASSERT_TRUE(tally);
    DayFigures f = figures_of(*tally);
    // The -1 keeps an absent setting apart from 0, which means the row is off; an absent value
    // would fail in every row.
    EXPECT_EQ(f.next_words.value_or(-1), next_words);
    std::string summary = day_summary(f);
    // Takes the last line of the summary. The search starts at the second last character to step
    // over the final newline and find the one before it. Were there none, npos + 1 wraps to 0 and
    // the whole text is compared.
    EXPECT_EQ(summary.substr(summary.rfind('\n', summary.size() - 2) + 1), said);
  }
}

TEST(ProgressText, NumbersForPeopleHaveNoTrailingZeros) {
  // The second number is the most decimals shown, not a fixed count: 2.5 stays 2.5 and 0.846 at
  // two becomes 0.85. The 10 checks that zeros before the decimal point are kept, and -0.0001 that
  // a value rounded to zero loses its minus sign.
  const std::tuple<double, int, const char*> rows[] = {
      {2, 1, "2"},         {2.5, 1, "2.5"}, {0.25, 3, "0.25"}, {0.846, 2, "0.85"},
      {33.333, 1, "33.3"}, {10, 0, "10"},   {-0.0001, 1, "0"}, {1234.5678, 3, "1234.568"},
  };
  for (const auto& [value, decimals, text] : rows) EXPECT_EQ(short_number(value, decimals), text) << value;
}

// The dwell goes in as milliseconds and the advised time comes out in seconds, with `none` for no
// change. `reason_names` is a piece of text that the reason must contain, not the whole of it.
struct AdviceRow {
  const char* name;
  int selections, corrections, late_presses, dwell_ms;
  std::optional<double> time;
  const char* reason_names;
};

// A press hard on the press before is the same movement twice; counted from
// the board's start on, so that the day's first press after a start is none.
TEST(ProgressFigures, DoublePressesAndTheStartsDebounce) {
  // The debounce is the middle one of the three numbers at the end, 300 here and 0 in the shared
  // `start`.
  const std::string with_debounce =
      "08:00:00.000\tstart\tdesktop\t1500\tspell\tABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t300\t0\n";
  // Gaps are measured from the press just before: 1.000 to 1.399 is 399 ms and counts, 1.399 to
  // 1.799 is 400 ms and does not. In the second journal the presses are only 200 ms apart, but a
  // start lies between them, so there is no double press.
  const std::pair<std::string, int> rows[] = {
      {header + start +
           lines({"08:00:01.000\tpress\t1\t0\t900", "08:00:01.399\tpress\t2\t0\t200", "08:00:01.799\tpress\t4\t0\t300",
                  "08:00:05.000\tpress\t1\t0\t900", "08:00:06.000\tclose"}),
       1},
      {header + start + lines({"08:00:01.000\tpress\t1\t0\t900", "08:00:01.100\tclose"}) + start +
           lines({"08:00:01.200\tpress\t1\t0\t900", "08:00:02.000\tclose"}),
       0},
  };
  for (const auto& [text, doubles] : rows) {
    auto tally = tally_journal(text, today);
    ASSERT_TRUE(tally.has_value());
    EXPECT_EQ(tally->double_presses, doubles);
    EXPECT_EQ(tally->debounce_ms, 0);
  }
  auto tally = tally_journal(header + with_debounce + lines({"08:00:01.000\tclose"}), today);
  ASSERT_TRUE(tally.has_value());
  EXPECT_EQ(tally->debounce_ms, 300);
}

TEST(DwellAdvice, ADebounceForDoublePressesWhereThereIsNone) {
  // Advice needs three double presses, a share of at least 5 % and no debounce set. Three of 60 is
  // exactly 5 % and passes, three of 61 is 4.9 % and fails, and two of 20 is 10 % but too few. The
  // row of zeros checks that no presses at all give no advice.
  struct Row {
    const char* name;
    int presses, doubles, debounce_ms;
    bool advised;
  } const rows[] = {
      {"three of sixty", 60, 3, 0, true},        {"two are too few", 20, 2, 0, false}, {"under 5 %", 61, 3, 0, false},
      {"a debounce is set", 60, 10, 300, false}, {"no presses", 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    auto advice = advise_debounce(r.presses, r.doubles, r.debounce_ms);
    EXPECT_EQ(advice.has_value(), r.advised) << r.name;
    if (advice) {
      EXPECT_NE(advice->find("a debounce of 0.3 s (Settings)"), std::string::npos) << *advice;
    }
  }
}

TEST(DwellAdvice, ThreeOutcomesAtTheirBorders) {
  // Errors are corrections and late presses together. Over 25 % lengthens, so 10 + 15 of 100
  // changes nothing and 10 + 16 turns 1.5 s into 1.8 s. Shortening needs 50 selections,
  // corrections under 5 % and late presses under 10 %: 2 and 4 of 50 are 4 % and 8 %, and 1.5 s
  // becomes 1.3 s. One selection can hold both kinds of error, so 8 + 16 of 20 is stated as
  // numbers, since a share would be 120 %.
  const AdviceRow rows[] = {
      {"errors at 25 %: no change", 100, 10, 15, 1500, none, "(10.0 %) and late presses (15.0 %) of 100 selections"},
      {"errors over 25 %: longer", 100, 10, 16, 1500, 1.8, "(10) and late presses (16) came to 26.0 % of 100"},
      {"longer by a tenth at least", 100, 30, 0, 1000, 1.2, "instead of 1.0 s"},
      {"errors at all selections: a share", 20, 8, 12, 1500, 1.8, "came to 100.0 % of 20 selections"},
      {"errors past the selections: no share", 20, 8, 16, 1500, 1.8,
       "(8) and late presses (16) outnumber the 20 selections"},
      {"19 selections are too few for any advice", 19, 10, 9, 1500, none, "Only 19 selections"},
      {"20 selections are enough to lengthen", 20, 5, 1, 1500, 1.8, "came to 30.0 % of 20 selections"},
      {"few errors over 50 selections: shorter", 50, 2, 4, 1500, 1.3, "(4.0 %) and late presses (8.0 %) of 50"},
      {"49 selections are too few", 49, 0, 0, 1500, none, "of 49 selections"},
      {"corrections at 5 %", 100, 5, 0, 1500, none, "(5.0 %)"},
      {"late presses at 10 %", 100, 0, 10, 1500, none, "(10.0 %)"},
      {"never below 1 s", 100, 0, 0, 1050, 1.0, "1.0 s instead of 1.1 s"},
      {"already at 1 s", 100, 0, 0, 1000, none, "already the board's shortest"},
      {"no selections", 0, 0, 0, 1500, none, "no selections"},
  };
  for (const AdviceRow& r : rows) {
    SCOPED_TRACE(r.name);
    DwellAdvice a = advise_dwell(r.selections, r.corrections, r.late_presses, r.dwell_ms);
    expect_near(a.time, r.time, "time");
    // Looks for a fragment, so the rest of the sentence may be reworded; the fragments hold the
    // counts and shares that led to the outcome.
    EXPECT_NE(a.reason.find(r.reason_names), std::string::npos) << a.reason;
  }
}

}  // namespace
