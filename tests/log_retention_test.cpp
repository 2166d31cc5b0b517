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
  entry("old", 200, 40);
  entry("b", 52, 30);
  entry("c", 52, 20);
  entry("d", 52, 10);
  EXPECT_EQ(prune(), (std::vector<int>{356 + own_, 4, 156 + own_}));
  EXPECT_EQ(left(), (std::vector<std::string>{"b", "c", "d"}));
  expect_no_scratch_files();
}

TEST_F(Retention, TwoLargeFilesAreNeverPruned) {
  entry("a", 600, 40);
  entry("b", 300, 10);
  EXPECT_EQ(prune(), (std::vector<int>{900 + own_, 2}));
  EXPECT_EQ(left(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(removals(), 0);
  expect_no_scratch_files();
}

// du shows 1.5M: the unit counts, so the folder is over the limit; the trace
// shows the figure before the unit. Then 1004K (or 1000K on tmpfs) with two
// entries: nothing more goes.
TEST_F(Retention, TotalInMegabytesIsOverTheLimit) {
  entry("a", 500, 30);
  entry("b", 500, 20);
  entry("c", 500, 10);
  EXPECT_EQ(prune(), (std::vector<int>{1, 3, 1000 + own_, 2}));
  EXPECT_EQ(left(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(removals(), 1);
  expect_no_scratch_files();
}

// Years of use: a dictionary of 1.2 MB and many daily files. Every daily
// file but the newest goes, whatever the total's unit.
TEST_F(Retention, FolderPastAMegabyteIsPrunedToItsTwoNewestEntries) {
  entry("dict.txt", 1200, 1);
  for (int day = 1; day <= 20; ++day) entry("day" + std::to_string(100 + day), 8, 100 - day);
  auto figures = prune();
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(figures.front(), 1);
  EXPECT_EQ(left(), (std::vector<std::string>{"day120", "dict.txt"}));
  EXPECT_EQ(removals(), 19);
  expect_no_scratch_files();
}

TEST_F(Retention, SmallFolderIsLeftAlone) {
  entry("a", 100, 30);
  entry("b", 100, 20);
  entry("c", 88, 10);
  EXPECT_EQ(prune(), std::vector<int>{288 + own_});
  EXPECT_EQ(left(), (std::vector<std::string>{"a", "b", "c"}));
  expect_no_scratch_files();
}

// The personal dictionary is an entry like any other; the board start makes
// it again afterwards.
TEST_F(Retention, DictionaryRemovedWhenOldest) {
  entry("dict.txt", 100, 40);
  entry("b", 148, 30);
  // Exactly 300K with the folder itself.
  entry("c", 52 - own_, 20);
  EXPECT_EQ(prune(), (std::vector<int>{300, 3, 200}));
  EXPECT_EQ(left(), (std::vector<std::string>{"b", "c"}));
  expect_no_scratch_files();
}

// Among entries of the same age the one whose name sorts last goes.
TEST_F(Retention, SameAgeRemovesTheNameThatSortsLast) {
  entry("a", 100, 10);
  entry("b", 100, 10);
  entry("c", 100, 10);
  prune();
  EXPECT_EQ(left(), (std::vector<std::string>{"a", "b"}));
}

// An oldest entry that rm -f cannot remove would be chosen again in every
// pass; the pruning must end instead (and quickly: this runs before the board
// shows).
TEST_F(Retention, OldestEntryThatCannotBeRemovedEndsThePruning) {
  struct Case {
    const char* what;
    std::function<void()> make_oldest;
  };
  const Case cases[] = {
      {"a subfolder",
       [this] {
         fs::create_directory(dir_ / "sub");
         write(dir_ / "sub" / "inner", std::string(8 * 1024, 'x'));
         age_of("sub", 50);
       }},
      {"a name with a blank", [this] { entry("old log", 8, 50); }},
      {"a name of 40 characters", [this] { entry(std::string(40, 'n'), 8, 50); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    runner_.runs.clear();
    c.make_oldest();
    entry("a", 100, 30);
    entry("b", 100, 20);
    entry("c", 100, 10);
    auto before = left();

    auto start = std::chrono::steady_clock::now();
    prune();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(left(), before);
    EXPECT_LE(removals(), 1);
    expect_no_scratch_files();
  }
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
  entry("a", 100, 30);
  entry("b", 100, 20);
  entry("c", 100, 10);
  prune();
  EXPECT_EQ(left(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(read(outside / "keep"), "the person's file\n");
  fs::remove_all(outside);
}

// Folders where the scratch files belong: the pruning ends, the board starts.
TEST_F(Retention, ScratchFilesThatAreFoldersEndThePruning) {
  for (const char* scratch : {"size.txt", "fname.txt", "count.txt"}) {
    SCOPED_TRACE(scratch);
    fs::create_directories(workdir_ / scratch);
    entry("a", 100, 30);
    entry("b", 100, 20);
    entry("c", 100, 10);
    entry("d", 100, 5);
    prune();
    EXPECT_TRUE(fs::is_directory(workdir_ / scratch));
    EXPECT_GE(left().size(), 2u);
    fs::remove_all(workdir_ / scratch);
  }
}

}  // namespace
