// Retention of a log folder with the real du, ls, awk and rm: which entries go,
// in which order, when pruning stops, and that a folder it cannot shrink ends
// the pruning instead of holding up the board's start.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/logs/retention.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::hours;

class Retention : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runner_.pass_through = true;
    dir_ = workdir_ / "users" / "kim" / "logs";
    fs::create_directories(dir_);
    own_ = own_size();
  }

  // What du counts for the empty folder itself: 4K on most disks, nothing on
  // tmpfs. The figures below add it.
  int own_size() const {
    spawning_runner().run_pipeline({{{"du", "-sk", dir_.string()}}, {(workdir_ / "own.txt").string()}});
    int kib = std::stoi("0" + read(workdir_ / "own.txt"));
    fs::remove(workdir_ / "own.txt");
    return kib;
  }

  // A file of `kib` KiB of real content (du counts blocks, so no holes; sizes
  // are whole 4K blocks), last modified `age` hours ago.
  void entry(const std::string& name, int kib, int age) const {
    write(dir_ / name, std::string(static_cast<std::size_t>(kib) * 1024, 'x'));
    age_of(name, age);
  }
  void age_of(const std::string& name, int age) const { fs::last_write_time(dir_ / name, now_ - hours(age)); }

  // Prunes with its trace captured; the trace lines that are only a number
  // are the size figures and counts, in order.
  std::vector<int> prune() {
    testing::internal::CaptureStdout();
    maintain_userlogs(dir_.string() + "/");
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<int> figures;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
        figures.push_back(std::stoi(line));
    }
    return figures;
  }

  std::vector<std::string> left() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  int removals() const {
    int n = 0;
    for (const auto& r : runner_.runs) n += r.front() == "rm";
    return n;
  }

  void expect_no_scratch_files() const {
    for (const char* f : {"size.txt", "fname.txt", "count.txt"}) EXPECT_FALSE(fs::exists(workdir_ / f)) << f;
  }

  fs::path dir_;
  int own_ = 0;
  // One clock reading for all entries, so that entries of one age tie.
  fs::file_time_type now_ = fs::file_time_type::clock::now();
};

// Four files of 100K and the folder itself: 400K, then 300K with three
// entries, then 200K. The oldest goes first, one per pass.
TEST_F(Retention, PrunesOldestOnePerPassUntilUnder300K) {
  entry("01-Jan-2024", 100, 40);
  entry("02-Jan-2024", 100, 30);
  entry("03-Jan-2024", 100, 20);
  entry("04-Jan-2024", 100, 10);
  EXPECT_EQ(prune(), (std::vector<int>{400 + own_, 4, 300 + own_, 3, 200 + own_}));
  EXPECT_EQ(left(), (std::vector<std::string>{"03-Jan-2024", "04-Jan-2024"}));
  EXPECT_EQ(removals(), 2);
  expect_no_scratch_files();
}

// The size is measured again after every removal: one large old file going
// is enough, although three entries remain.
TEST_F(Retention, SizeMeasuredAgainBeforeTheNextRemoval) {
  entry("31-Dec-2023", 200, 40);
  entry("02-Jan-2024", 52, 30);
  entry("03-Jan-2024", 52, 20);
  entry("04-Jan-2024", 52, 10);
  EXPECT_EQ(prune(), (std::vector<int>{356 + own_, 4, 156 + own_}));
  EXPECT_EQ(left(), (std::vector<std::string>{"02-Jan-2024", "03-Jan-2024", "04-Jan-2024"}));
  expect_no_scratch_files();
}

TEST_F(Retention, TwoLargeFilesAreNeverPruned) {
  entry("01-Jan-2024", 600, 40);
  entry("02-Jan-2024", 300, 10);
  EXPECT_EQ(prune(), (std::vector<int>{900 + own_, 2}));
  EXPECT_EQ(left(), (std::vector<std::string>{"01-Jan-2024", "02-Jan-2024"}));
  EXPECT_EQ(removals(), 0);
  expect_no_scratch_files();
}

// du shows 1.5M: the unit counts, so the folder is over the limit; the trace
// shows the figure before the unit. Then 1004K (or 1000K on tmpfs) with two
// entries: nothing more goes.
TEST_F(Retention, TotalInMegabytesIsOverTheLimit) {
  entry("01-Jan-2024", 500, 30);
  entry("02-Jan-2024", 500, 20);
  entry("03-Jan-2024", 500, 10);
  EXPECT_EQ(prune(), (std::vector<int>{1, 3, 1000 + own_, 2}));
  EXPECT_EQ(left(), (std::vector<std::string>{"02-Jan-2024", "03-Jan-2024"}));
  EXPECT_EQ(removals(), 1);
  expect_no_scratch_files();
}

// Years of use: a dictionary of 1.2 MB and many daily files. Every daily
// file but the newest goes, whatever the total's unit.
TEST_F(Retention, FolderPastAMegabyteIsPrunedToItsTwoNewestEntries) {
  entry("dict.txt", 1200, 1);
  for (int day = 1; day <= 20; ++day) entry(std::to_string(100 + day).substr(1) + "-Feb-2024", 8, 100 - day);
  auto figures = prune();
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(figures.front(), 1);
  EXPECT_EQ(left(), (std::vector<std::string>{"20-Feb-2024", "dict.txt"}));
  EXPECT_EQ(removals(), 19);
  expect_no_scratch_files();
}

TEST_F(Retention, SmallFolderIsLeftAlone) {
  entry("01-Jan-2024", 100, 30);
  entry("02-Jan-2024", 100, 20);
  entry("03-Jan-2024", 88, 10);
  EXPECT_EQ(prune(), std::vector<int>{288 + own_});
  EXPECT_EQ(left(), (std::vector<std::string>{"01-Jan-2024", "02-Jan-2024", "03-Jan-2024"}));
  expect_no_scratch_files();
}

// The personal dictionary is an entry like any other; the board start makes
// it again afterwards.
TEST_F(Retention, DictionaryRemovedWhenOldest) {
  entry("dict.txt", 100, 40);
  entry("02-Jan-2024", 148, 30);
  // Exactly 300K with the folder itself.
  entry("03-Jan-2024", 52 - own_, 20);
  EXPECT_EQ(prune(), (std::vector<int>{300, 3, 200}));
  EXPECT_EQ(left(), (std::vector<std::string>{"02-Jan-2024", "03-Jan-2024"}));
  expect_no_scratch_files();
}

// Among entries of the same age the one whose name sorts last goes.
TEST_F(Retention, SameAgeRemovesTheNameThatSortsLast) {
  entry("01-Jan-2024", 100, 10);
  entry("02-Jan-2024", 100, 10);
  entry("03-Jan-2024", 100, 10);
  prune();
  EXPECT_EQ(left(), (std::vector<std::string>{"01-Jan-2024", "02-Jan-2024"}));
}

// An oldest entry that is not the board's (a subfolder, a name with a blank
// or too long to read whole) is never removed: the pruning passes over it,
// names it once, and goes on with the board's own oldest file. (And quickly:
// this runs before the board shows.)
TEST_F(Retention, OldestEntryNotTheBoardsIsLeftAndTheBoardsOwnOldestGoes) {
  struct Case {
    const char* what;
    const char* name;
    std::function<void()> make_oldest;
  };
  const Case cases[] = {
      {"a subfolder", "sub",
       [this] {
         fs::create_directory(dir_ / "sub");
         write(dir_ / "sub" / "inner", std::string(8 * 1024, 'x'));
         age_of("sub", 50);
       }},
      {"a folder with a daily file's name", "31-Dec-2023",
       [this] {
         fs::create_directory(dir_ / "31-Dec-2023");
         write(dir_ / "31-Dec-2023" / "inner", std::string(8 * 1024, 'x'));
         age_of("31-Dec-2023", 50);
       }},
      {"a name with a blank", "old log", [this] { entry("old log", 8, 50); }},
      {"a name of 40 characters", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
       [this] { entry(std::string(40, 'n'), 8, 50); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    runner_.runs.clear();
    c.make_oldest();
    entry("01-Jan-2024", 100, 30);
    entry("02-Jan-2024", 100, 20);
    entry("03-Jan-2024", 100, 10);

    auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    prune();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(left(), (std::vector<std::string>{"02-Jan-2024", "03-Jan-2024", c.name}));
    EXPECT_EQ(removals(), 1);
    EXPECT_NE(said.find(std::string("left as they are: ") + c.name + "\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("kivo:"), said.rfind("kivo:")) << "said once: " << said;
    expect_no_scratch_files();
  }
}

// The log folder as a link to a folder that holds other files too (a stick
// with a letter and photos, older than any log): only the board's daily files
// go, oldest first, until the two newest of them are left beside the others;
// those are named once and stay.
TEST_F(Retention, ALinkedFolderLosesOnlyTheBoardsFiles) {
  char pattern[] = "/tmp/kivo-stick-XXXXXX";
  fs::path stick = mkdtemp(pattern);
  fs::remove_all(dir_);
  fs::create_directory_symlink(stick, dir_);
  entry("letter.odt", 100, 400 * 24);
  entry("IMG_0001.jpg", 200, 400 * 24);
  for (int day = 1; day <= 5; ++day) entry(std::to_string(100 + day).substr(1) + "-Jan-2026", 8, 100 - day);
  entry("dict.txt", 8, 1);
  testing::internal::CaptureStderr();
  prune();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(left(), (std::vector<std::string>{"05-Jan-2026", "IMG_0001.jpg", "dict.txt", "letter.odt"}));
  EXPECT_EQ(removals(), 4);
  EXPECT_NE(said.find("left as they are: IMG_0001.jpg, letter.odt\n"), std::string::npos) << said;
  EXPECT_EQ(said.find("kivo:"), said.rfind("kivo:")) << "said once: " << said;
  expect_no_scratch_files();
  fs::remove(dir_);
  fs::remove_all(stick);
}

// Daily files named before with the year of the week ("30-Dec-2025" for 30
// December 2024) are the board's as much as those named with the calendar
// year.
TEST_F(Retention, NamesOfEitherYearAreTheBoards) {
  entry("30-Dec-2025", 100, 40);
  entry("31-Dec-2024", 100, 30);
  entry("01-Jan-2025", 100, 20);
  entry("02-Jan-2025", 100, 10);
  prune();
  EXPECT_EQ(left(), (std::vector<std::string>{"01-Jan-2025", "02-Jan-2025"}));
}

// The order of the pruning is the order of the files' times, which come from
// the clock. A clock set back (a flat clock battery) gives the files written
// since, the personal dictionary among them, the oldest times: while the
// clock is before the newest file, nothing is removed, and that is said.
TEST_F(Retention, AClockBeforeTheNewestFileRemovesNothing) {
  entry("01-Jan-2024", 100, 30);
  entry("02-Jan-2024", 100, 20);
  entry("03-Jan-2024", 100, -72);
  entry("dict.txt", 100, 40);
  auto before = left();
  testing::internal::CaptureStderr();
  prune();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(left(), before);
  EXPECT_EQ(removals(), 0);
  EXPECT_NE(said.find("is the date set right?"), std::string::npos) << said;
  EXPECT_EQ(said.find("kivo:"), said.rfind("kivo:")) << "said once: " << said;
  expect_no_scratch_files();
}

// A folder that does not exist gives du no total to speak of: nothing to do.
TEST_F(Retention, MissingFolderEndsAtOnce) {
  fs::remove_all(dir_);
  testing::internal::CaptureStderr();
  prune();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(removals(), 0);
  expect_no_scratch_files();
}

// The oldest entry's name is read as its first word. When that word is the
// whole name of another entry, that entry must not go in its place: nothing
// is removed.
TEST_F(Retention, OldestNameReadAsAnotherEntrysNameRemovesNothing) {
  for (const char* oldest : {"20-Dec-2026 old", "x\n20-Dec-2026", "20-Dec-2026\told"}) {
    SCOPED_TRACE(oldest);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    runner_.runs.clear();
    entry(oldest, 100, 50);
    entry("20-Dec-2026", 100, 24);
    entry("21-Dec-2026", 100, 1);
    auto before = left();
    prune();
    EXPECT_EQ(left(), before);
    EXPECT_EQ(removals(), 0);
    expect_no_scratch_files();
  }
}

// A link among the entries goes like a file, and only the link goes: what it
// points to, outside the working directory, stays.
TEST_F(Retention, ALinkIsRemovedNeverWhatItPointsTo) {
  char pattern[] = "/tmp/kivo-outside-XXXXXX";
  fs::path outside = mkdtemp(pattern);
  write(outside / "keep", "the person's file\n");
  fs::create_symlink(outside / "keep", dir_ / "19-Dec-2026");
  timespec old_times[2] = {{std::time(nullptr) - 50 * 3600, 0}, {std::time(nullptr) - 50 * 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir_ / "19-Dec-2026").c_str(), old_times, AT_SYMLINK_NOFOLLOW), 0);
  entry("01-Jan-2024", 100, 30);
  entry("02-Jan-2024", 100, 20);
  entry("03-Jan-2024", 100, 10);
  prune();
  EXPECT_EQ(left(), (std::vector<std::string>{"02-Jan-2024", "03-Jan-2024"}));
  EXPECT_EQ(read(outside / "keep"), "the person's file\n");
  fs::remove_all(outside);
}

// Folders where the scratch files belong: the pruning ends, the board starts.
TEST_F(Retention, ScratchFilesThatAreFoldersEndThePruning) {
  for (const char* scratch : {"size.txt", "fname.txt", "count.txt"}) {
    SCOPED_TRACE(scratch);
    fs::create_directories(workdir_ / scratch);
    entry("01-Jan-2024", 100, 30);
    entry("02-Jan-2024", 100, 20);
    entry("03-Jan-2024", 100, 10);
    entry("04-Jan-2024", 100, 5);
    prune();
    EXPECT_TRUE(fs::is_directory(workdir_ / scratch));
    EXPECT_GE(left().size(), 2u);
    fs::remove_all(workdir_ / scratch);
  }
}

}  // namespace
