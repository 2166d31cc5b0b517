// The personal dictionary on real files, with the real sort and uniq.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/logs/personal_dictionary.h"
#include "engine/logs/usage_log.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Checks how the lines of a person's log folder are gathered into dict.txt. Tests write daily
// files, call update and compare the dictionary's text: lines it lacks are appended as one sorted
// batch, and what it already holds stays in place. The update works through two scratch files in
// the working directory, ref1.txt and ref2.txt, which must be gone afterwards. The last tests make
// writing fail, first for the dictionary and then for each scratch file, and check that nothing is
// lost and the failure is said once.
class UserDict : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Only the daily files that a test writes; the open log stays out of it.
    close_log();
    fs::remove(log_dir() / "today");
  }

  // Checks after every call that no scratch file is left. Tests that put a folder in a scratch
  // file's place call update_user_dictionary directly, as that folder would fail these checks.
  int update() {
    int result = update_user_dictionary("users/tester");
    EXPECT_FALSE(fs::exists(workdir_ / "ref1.txt"));
    EXPECT_FALSE(fs::exists(workdir_ / "ref2.txt"));
    return result;
  }

  std::string dict() const { return read(log_dir() / "dict.txt"); }

  // Reading by lines hides whether the last one ends with a line feed. Tests to which that matters
  // compare dict() instead.
  Lines dict_lines() const {
    Lines out;
    std::istringstream in(dict());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  void expect_no_duplicates() const {
    Lines lines = dict_lines();
    std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), lines.size()) << dict();
  }
};

TEST_F(UserDict, TakesEveryDistinctLineOnceInSortedOrder) {
  write(log_dir() / "dict.txt", "");
  write(log_dir() / "20-Dec-2024", "W WATER \nW WATER \nD  I-WANT-WATER\n");
  EXPECT_EQ(update(), 0);
  EXPECT_EQ(dict(), "D  I-WANT-WATER\nW WATER \n");

  // Nothing new: nothing appended.
  EXPECT_EQ(update(), 0);
  EXPECT_EQ(dict(), "D  I-WANT-WATER\nW WATER \n");
}

TEST_F(UserDict, KeepsBothFormsOfASentenceLine) {
  write(log_dir() / "dict.txt", "");
  write(log_dir() / "20-Dec-2024", "D  I-WANT-WATER \nD  I-WANT-WATER\n");
  update();
  // The two lines differ only in the blank at the end and count as different. They are sorted here
  // because this test is about which lines are kept, not their order.
  Lines lines = dict_lines();
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (Lines{"D  I-WANT-WATER", "D  I-WANT-WATER "}));
  update();
  EXPECT_EQ(dict_lines().size(), 2u);
}

TEST_F(UserDict, AppendsOnlyNewLinesAsASortedBatch) {
  write(log_dir() / "dict.txt", "");
  write(log_dir() / "19-Dec-2024", "W WATER \n");
  update();
  ASSERT_EQ(dict(), "W WATER \n");

  write(log_dir() / "20-Dec-2024", "W WATER \nW TEA \nD  I-WANT-TEA\nW APPLE \n");
  update();
  // The batch is sorted within itself only: the D line sorts before W WATER but stands after it,
  // because the older part of the dictionary is not moved.
  EXPECT_EQ(dict(), "W WATER \nD  I-WANT-TEA\nW APPLE \nW TEA \n");

  // A line that only the dictionary still holds is neither lost nor repeated.
  fs::remove(log_dir() / "19-Dec-2024");
  update();
  EXPECT_EQ(dict(), "W WATER \nD  I-WANT-TEA\nW APPLE \nW TEA \n");
}

TEST_F(UserDict, NeverAppendsALineTwice) {
  write(log_dir() / "dict.txt", "");
  std::set<std::string> ever;
  // The days repeat lines within a day and across days, one day is empty, and one line is neither
  // a word nor a sentence: lines are taken whatever their form.
  const Lines days[] = {
      {"W A ", "W B ", "W A "}, {"W B ", "D  A-B", "D  A-B "}, {}, {"W C ", "W A ", "Brain overflow line"},
      {"W C ", "W C "},
  };
  int day = 0;
  for (const auto& lines : days) {
    SCOPED_TRACE("day " + std::to_string(day));
    std::string content;
    for (const auto& l : lines) {
      content += l + "\n";
      ever.insert(l);
    }
    write(log_dir() / ("day" + std::to_string(day++)), content);
    update();
    // The second update sees the same files and must add nothing, which would show at once as a
    // duplicate.
    update();
    expect_no_duplicates();
    Lines lines_now = dict_lines();
    // The dictionary must hold exactly the lines seen so far: comparing sets finds a lost or
    // invented line, the check above finds a repeated one.
    EXPECT_EQ(std::set<std::string>(lines_now.begin(), lines_now.end()), ever);
  }
}

TEST_F(UserDict, RebuiltFromTheRemainingFilesAfterRetentionRemovedIt) {
  write(log_dir() / "18-Dec-2024", "W WATER \nD  I-WANT-WATER\n");
  write(log_dir() / "19-Dec-2024", "W WATER \nW TEA \n");
  ASSERT_FALSE(fs::exists(log_dir() / "dict.txt"));
  update();
  EXPECT_EQ(dict(), "D  I-WANT-WATER\nW TEA \nW WATER \n");

  fs::remove(log_dir() / "dict.txt");
  write(log_dir() / "dict.txt", "");  // recreated empty at board start
  fs::remove(log_dir() / "18-Dec-2024");
  update();
  // The sentence stood only in the removed file and is gone. W WATER also stands in the file of
  // the 19th, so it comes back.
  EXPECT_EQ(dict(), "W TEA \nW WATER \n");
}

TEST_F(UserDict, ReadsEveryVisibleFileAndNothingElse) {
  write(log_dir() / "dict.txt", "");
  // A name that begins with a hyphen could be taken for an option by an outside program, and one
  // with a blank for two names. Hidden files and the contents of subfolders are left out.
  write(log_dir() / "-r day", "W DASHNAME \n");
  write(log_dir() / "a day", "W BLANKNAME \n");
  write(log_dir() / ".hidden", "W HIDDEN \n");
  fs::create_directories(log_dir() / "folder");
  write(log_dir() / "folder" / "inner", "W INNER \n");
  write(log_dir() / "no-newline", "W LAST ");
  update();
  // The last line of "no-newline" gets a line feed in the dictionary, and the second update still
  // recognises it as known.
  EXPECT_EQ(dict(), "W BLANKNAME \nW DASHNAME \nW LAST \n");
  update();
  EXPECT_EQ(dict(), "W BLANKNAME \nW DASHNAME \nW LAST \n");
}

TEST_F(UserDict, ValuesInLinesAreNeverExecuted) {
  write(log_dir() / "dict.txt", "");
  // If a shell expanded one of these lines, a file named pwned would appear. ${IFS} gives the
  // shell a blank without one in the text. All three lines must arrive in the dictionary as plain
  // text.
  write(log_dir() / "20-Dec-2024", "W $(touch${IFS}pwned) \nW `touch${IFS}pwned` \nW ;>pwned \n");
  update();
  EXPECT_EQ(dict_lines().size(), 3u);
  EXPECT_FALSE(fs::exists(workdir_ / "pwned"));
  EXPECT_FALSE(fs::exists(log_dir() / "pwned"));
}

TEST_F(UserDict, StaleScratchFilesDoNotLeakIn) {
  write(log_dir() / "dict.txt", "");
  write(log_dir() / "20-Dec-2024", "W WATER \n");
  write(workdir_ / "ref1.txt", "W STALE1 \n");
  write(workdir_ / "ref2.txt", "W STALE2 \n");
  update();
  // Scratch files left by an earlier run are replaced, not added to: otherwise the STALE lines
  // would count as new.
  EXPECT_EQ(dict(), "W WATER \n");
}

TEST_F(UserDict, ANewBatchStartsOnALineOfItsOwn) {
  // The last line of the dictionary lost its line feed.
  write(log_dir() / "dict.txt", "W OLD \nW CUT ");
  write(log_dir() / "20-Dec-2024", "W OLD \nW NEW \n");
  update();
  // A line feed is put in before the batch. Without it the two lines would become "W CUT W NEW ",
  // and both would be missing at the next update.
  EXPECT_EQ(dict(), "W OLD \nW CUT \nW NEW \n");
  update();
  EXPECT_EQ(dict(), "W OLD \nW CUT \nW NEW \n");
}

TEST_F(UserDict, AMissingDictionaryIsCreatedEvenWithNothingToAdd) {
  ASSERT_FALSE(fs::exists(log_dir() / "dict.txt"));
  update();
  EXPECT_TRUE(fs::exists(log_dir() / "dict.txt"));
  EXPECT_EQ(dict(), "");
}

TEST_F(UserDict, AMissingFolderIsNoFailure) {
  fs::remove_all(log_dir());
  EXPECT_EQ(update(), 0);
  // The update does not create the log folder in order to put a dictionary in it.
  EXPECT_FALSE(fs::exists(log_dir()));
}

}  // namespace

namespace {

// A size limit stops the append part of the way, as a disk filling up does.
// The outside programs inherit it, but their scratch files stay small.
TEST_F(UserDict, AFailedAppendLeavesOnlyWholeLinesAndIsSaidOnce) {
  // 100 lines of 5 bytes make 500 bytes. They are all alike, which also shows that lines already
  // in the dictionary are not thinned out.
  std::string known;
  for (int i = 0; i < 100; ++i) known += "W X \n";
  write(log_dir() / "dict.txt", known);
  write(log_dir() / "20-Dec-2024", "W NEW-WORD \n");
  testing::internal::CaptureStderr();
  {
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the program can report.
    auto previous_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    // Five bytes of room for a new line of 12: the append starts, stops part of the way, and the
    // dictionary must be back at its 500 bytes. Only the soft limit is lowered, so it can be
    // raised again below.
    limit.rlim_cur = known.size() + 5;
    setrlimit(RLIMIT_FSIZE, &limit);
    update();
    update();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_signal);
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(dict(), known);
  EXPECT_EQ(err,
            "kivo: cannot write to the dictionary users/tester/logs/dict.txt (File too large); new lines are not added "
            "to it until it can be written\n");
  // With the limit lifted the same line is appended whole: the failed tries did not mark it as
  // known.
  update();
  EXPECT_EQ(dict(), known + "W NEW-WORD \n");
}

}  // namespace

namespace {

// A working directory without room for the scratch files (a full disk):
// nothing is appended, the person's words stay in the daily file for the next
// update, and the board says why once.
// ref2.txt is written by the program; ref1.txt only by the programs, which
// take over where a line holds a NUL byte.
TEST_F(UserDict, ScratchFilesThatCannotBeWrittenAreSaidOnceAndTheLinesComeLater) {
  struct Case {
    const char* scratch;
    std::string new_lines;
  };
  // The length of 20 is given because the text holds a NUL byte, at which a plain literal would
  // end: 12 bytes for the first line and 8 for the second.
  const Case cases[] = {{"ref2.txt", "W NEW-WORD \n"}, {"ref1.txt", std::string("W NEW-WORD \nW N\0UL \n", 20)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scratch);
    write(log_dir() / "dict.txt", "W OLD \n");
    write(log_dir() / "20-Dec-2024", c.new_lines);
    // A folder under the scratch file's name makes opening it for writing fail, whatever the
    // user's rights.
    fs::create_directory(workdir_ / c.scratch);
    testing::internal::CaptureStderr();
    update_user_dictionary("users/tester");
    update_user_dictionary("users/tester");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dict(), "W OLD \n");
    EXPECT_EQ(err,
              "kivo: cannot bring the dictionary users/tester/logs/dict.txt up to date: its scratch files in the "
              "working directory could not be written; it is tried again with the next word\n");
    fs::remove(workdir_ / c.scratch);
    // Once the folder is gone the waiting line is added. This success lies between the two cases,
    // and the second one expects the message again, so it is said once per spell of failure and
    // not once per run.
    update();
    EXPECT_EQ(dict().rfind("W OLD \n", 0), 0u);
    // The second case adds the line with the NUL byte too, so only the old beginning and the new
    // word as a whole line are checked.
    EXPECT_NE(dict().find("\nW NEW-WORD \n"), std::string::npos);
  }
}

}  // namespace
