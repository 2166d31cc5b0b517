// The usage log: the name of the day's file, that lines are on disk the
// moment they are written, and that the stream survives being closed for the
// outside readers of the log folder.
#include <fcntl.h>
#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/logs/usage_log.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Noon local time on the given day, far from any change of date.
std::time_t noon(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

struct DateCase {
  int year, month, day;
  const char* name;
};

// The year is the calendar year of the date, also in the days at the turn of
// the year that belong to the neighbouring year's week: the names of 29-31
// December and 1-3 January are never those of another year's day.
const DateCase dates[] = {
    {2021, 1, 1, "01-Jan-2021"},  // a Friday in week 53 of 2020
    {2021, 1, 3, "03-Jan-2021"},  // the Sunday of that week
    {2021, 1, 4, "04-Jan-2021"},  // the Monday of week 1
    {2024, 12, 20, "20-Dec-2024"}, {2024, 12, 29, "29-Dec-2024"},
    {2024, 12, 30, "30-Dec-2024"},                                 // a Monday in week 1 of 2025
    {2024, 12, 31, "31-Dec-2024"}, {2025, 12, 29, "29-Dec-2025"},  // a Monday in week 1 of 2026
    {2026, 12, 31, "31-Dec-2026"}, {2027, 1, 1, "01-Jan-2027"},    // a Friday in week 53 of 2026
    {2027, 1, 2, "02-Jan-2027"},   {2027, 1, 3, "03-Jan-2027"},
    {2023, 3, 5, "05-Mar-2023"},   {2016, 1, 1, "01-Jan-2016"},
};

// The names the board writes, and wrote when the year was the week's: the
// readers of the log folder take both as the board's own daily files.
TEST(LogFileNames, TheBoardsNamesOfEitherYearAreItsOwn) {
  for (const char* name :
       {"01-Jan-2027", "01-Jan-2026", "30-Dec-2025", "05-Mar-2023", "07-Mär-2024", "01-janv.-2026", "dict.txt"}) {
    EXPECT_TRUE(is_own_log_file_name(name)) << name;
  }
  for (const char* name : {"letter.odt", "IMG_0001.jpg", "01-Jan-2026.bak", "1-Jan-2026", "01-Jan-26", "01 Jan 2026",
                           "01-Jan-2026 old", "01--2026", "dict.txt.old", "99-Jan-2026", ""}) {
    EXPECT_FALSE(is_own_log_file_name(name)) << name;
  }
}

int open_descriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

class UsageLog : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    previous_locale_ = std::setlocale(LC_TIME, nullptr);
    std::setlocale(LC_TIME, "C");
    path_ = (log_dir() / "05-Mar-2023").string();
  }
  void TearDown() override {
    std::setlocale(LC_TIME, previous_locale_.c_str());
    EngineTest::TearDown();
  }

  std::string previous_locale_;
  std::string path_;
};

TEST_F(UsageLog, FileNameIsDayMonthAndCalendarYear) {
  for (const auto& d : dates) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(log_file_name(noon(d.year, d.month, d.day)), d.name);
  }
}

// Two starts on the same day append to one file; nothing of the first is lost.
TEST_F(UsageLog, TwoOpensAppendToOneFile) {
  write(path_, "D  from-yesterday's-run\n");
  open_log(path_);
  EXPECT_EQ(logfile, path_);
  write_log_line("W %s \n", "HELLO");
  open_log(path_);
  write_log_line("D  %s\n", "HELLO-WORLD");
  EXPECT_EQ(read(path_), "D  from-yesterday's-run\nW HELLO \nD  HELLO-WORLD\n");
}

// A line must reach the file when it is written, not when the stream is
// closed: the prediction reads the folder, and a crash or a power cut must
// not take the day's words with it.
TEST_F(UsageLog, LineIsReadableAtOnce) {
  open_log(path_);
  write_log_line("W %s \n", "WATER");
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(read(path_), "W WATER \n");
  write_log_line("D  %s \n", "I-WANT-WATER");
  EXPECT_EQ(read(path_), "W WATER \nD  I-WANT-WATER \n");
}

// While the outside programs read the folder the stream is closed; afterwards
// it appends after whatever they, or the log itself, left.
TEST_F(UsageLog, PauseClosesAndReopensForAppending) {
  open_log(path_);
  write_log_line("W %s \n", "ONE");
  {
    LogPause pause(engine_.usage_log());
    EXPECT_EQ(fp, nullptr);
    EXPECT_EQ(read(path_), "W ONE \n");
    std::FILE* other = std::fopen(path_.c_str(), "a");
    std::fputs("W OTHER \n", other);
    std::fclose(other);
  }
  ASSERT_NE(fp, nullptr);
  write_log_line("W %s \n", "TWO");
  EXPECT_EQ(read(path_), "W ONE \nW OTHER \nW TWO \n");
}

// A reader inside another reader: the stream stays closed until the outer one
// is done, and is then open exactly once.
TEST_F(UsageLog, NestedPausesReopenOnce) {
  open_log(path_);
  int fds_before = open_descriptors();
  {
    LogPause outer(engine_.usage_log());
    { LogPause inner(engine_.usage_log()); }
    EXPECT_EQ(fp, nullptr);
  }
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(open_descriptors(), fds_before);
  write_log_line("W %s \n", "AFTER");
  EXPECT_EQ(read(path_), "W AFTER \n");
}

// The outside programs must never inherit the log stream.
TEST_F(UsageLog, StreamIsCloseOnExec) {
  open_log(path_);
  ASSERT_NE(fp, nullptr);
  EXPECT_NE(fcntl(fileno(fp), F_GETFD) & FD_CLOEXEC, 0);
  { LogPause pause(engine_.usage_log()); }
  ASSERT_NE(fp, nullptr);
  EXPECT_NE(fcntl(fileno(fp), F_GETFD) & FD_CLOEXEC, 0);
}

// A log file that cannot be opened loses lines but never stops the board.
TEST_F(UsageLog, UnopenableFileIsNoCrash) {
  testing::internal::CaptureStderr();
  open_log((workdir_ / "no-such-folder" / "day").string());
  EXPECT_EQ(fp, nullptr);
  write_log_line("W %s \n", "LOST");
  { LogPause pause(engine_.usage_log()); }
  EXPECT_EQ(fp, nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  // Once the folder is there the next reopening finds the file.
  fs::create_directories(workdir_ / "no-such-folder");
  { LogPause pause(engine_.usage_log()); }
  ASSERT_NE(fp, nullptr);
  write_log_line("W %s \n", "KEPT");
  EXPECT_EQ(read(workdir_ / "no-such-folder" / "day"), "W KEPT \n");
}

}  // namespace

namespace {

// A file size limit makes a write stop part of the way, as a disk filling up
// does: the first write of a line is cut short, the next one fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previous_signal_)(int) = nullptr;
};

int said_lines(const std::string& err) {
  int count = 0;
  for (std::size_t at = err.find("kivo: "); at != std::string::npos; at = err.find("kivo: ", at + 1)) ++count;
  return count;
}

// A line that cannot be written is lost whole and said once; the next line
// tries again, and a new failure after a success is said again.
TEST_F(UsageLog, AFailedWriteLosesTheLineWholeAndIsSaidOnce) {
  // The captured standard error is a file under the same limit: the log is
  // made larger than what is said.
  std::string before(4000, 'x');
  before += "\nW ONE \n";
  write(path_, before);
  open_log(path_);
  testing::internal::CaptureStderr();
  {
    FileSizeLimit full(before.size() + 5);
    write_log_line("W %s \n", "SECOND-LONGER");
    write_log_line("W %s \n", "THIRD");
    EXPECT_EQ(read(path_), before);
  }
  write_log_line("W %s \n", "FOURTH");
  {
    FileSizeLimit full(before.size() + 15);
    write_log_line("W %s \n", "FIFTH-IS-TOO-LONG");
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read(path_), before + "W FOURTH \n");
  EXPECT_EQ(said_lines(err), 2) << err;
  EXPECT_NE(err.find("kivo: cannot write to the log file " + path_ + " (File too large); log lines are lost"),
            std::string::npos)
      << err;
}

// A crash or a power cut may leave the last line without its line feed: the
// next line starts on a line of its own.
TEST_F(UsageLog, AfterACutLineTheNextLineStandsOnItsOwn) {
  write(path_, "W ONE \nW CU");
  open_log(path_);
  write_log_line("W %s \n", "NEXT");
  write_log_line("W %s \n", "AFTER");
  EXPECT_EQ(read(path_), "W ONE \nW CU\nW NEXT \nW AFTER \n");
}

}  // namespace
