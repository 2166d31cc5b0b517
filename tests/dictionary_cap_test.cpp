// The dictionary update with a file past the cap in the log folder: a daily
// file past it is left out (by the program and by sort alike), a dictionary
// past it gets no lines, each is said once, and neither costs memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/logs/personal_dictionary.h"
#include "engine/system/files.h"
#include "support/engine_fixture.h"
#include "support/left_out_notice.h"
#include "support/peak_memory.h"

namespace {

namespace fs = std::filesystem;

class DictionaryCap : public EngineTest {
 protected:
  fs::path sparse(const char* name, std::uintmax_t size, const std::string& start) {
    fs::path path = log_dir() / name;
    write(path, start);
    fs::resize_file(path, size);
    return path;
  }
  // Two updates, as two words would bring; what they said.
  std::string update_twice() {
    testing::internal::CaptureStderr();
    rise_ = peak_memory_rise([this] {
      update_user_dictionary("users/tester");
      update_user_dictionary("users/tester");
    });
    return testing::internal::GetCapturedStderr();
  }
  std::size_t rise_ = 0;
};

TEST_F(DictionaryCap, ADailyFilePastTheCapIsLeftOutByTheProgramAndBySort) {
  struct Case {
    const char* name;
    std::uintmax_t size;
    std::string other_day;  // a NUL leaves the update to sort
    std::string added;
  };
  const Case cases[] = {
      {"18-Dec-2026", 256 * megabyte, "W abd \nD hello there\n", "D hello there\nW abd \n"},
      {"19-Dec-2026", 1024 * megabyte, "W abd \nD hello there\n", "D hello there\nW abd \n"},
      {"20-Dec-2026", 256 * megabyte, std::string("W ab\0d \n", 8), std::string("W ab\0d \n", 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(log_dir() / "dict.txt", "W abc \n");
    write(log_dir() / "17-Dec-2026", c.other_day);
    fs::path huge = sparse(c.name, c.size, "W abq \n");
    std::string err = update_twice();
    EXPECT_EQ(read(log_dir() / "dict.txt"), "W abc \n" + c.added);
    EXPECT_LE(rise_, 8 * megabyte);
    EXPECT_EQ(times_left_out(err, "users/tester/logs/" + std::string(c.name)), 1) << err;
    fs::remove(huge);
  }
}

TEST_F(DictionaryCap, ADictionaryPastTheCapGetsNoLines) {
  write(log_dir() / "17-Dec-2026", "W abd \n");
  sparse("dict.txt", 256 * megabyte, "W abc \n");
  std::string err = update_twice();
  EXPECT_EQ(fs::file_size(log_dir() / "dict.txt"), 256 * megabyte);
  EXPECT_EQ(read_first_lines((log_dir() / "dict.txt").string(), 1), "W abc \n");
  EXPECT_LE(rise_, 8 * megabyte);
  EXPECT_EQ(times_left_out(err, "users/tester/logs/dict.txt"), 1) << err;
}

}  // namespace
