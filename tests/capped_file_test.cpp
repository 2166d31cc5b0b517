// The reading of a user's files up to the cap: a file past it, however little
// of it is on the disk, costs no memory and is said once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/system/capped_file.h"
#include "engine/system/files.h"
#include "support/left_out_notice.h"
#include "support/peak_memory.h"

namespace {

namespace fs = std::filesystem;

class CappedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kivo-capped-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A sparse file: made at once, taking no room on the disk.
  std::string sparse(const char* name, std::uintmax_t size) const {
    fs::path path = dir_ / name;
    write_file(path.string(), "");
    fs::resize_file(path, size);
    return path.string();
  }
  // A file of `size` bytes of text, all of it on the disk.
  std::string written(const char* name, std::uintmax_t size) const {
    fs::path path = dir_ / name;
    write_file(path.string(), std::string(size, 'a'));
    return path.string();
  }
  fs::path dir_;
  // What this reader has said.
  LeftOutFiles left_out_;
};

TEST_F(CappedFile, AFileUpToTheCapIsReadWholeOnePastItOrASparseOneNot) {
  struct Case {
    const char* name;
    std::uintmax_t size;
    bool written;  // else sparse: all holes
    bool read;
  };
  const Case cases[] = {
      {"empty", 0, true, true},
      {"sparse-below-1-MB", megabyte - 1, false, true},
      {"written-at-the-cap", user_file_cap, true, true},
      {"written-past-the-cap", user_file_cap + 1, true, false},
      {"sparse-1-MB", megabyte, false, false},
      {"sparse-256-MB", 256 * megabyte, false, false},
      {"sparse-1-GB", 1024 * megabyte, false, false},
      {"sparse-8-GB", 8192 * megabyte, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = c.written ? written(c.name, c.size) : sparse(c.name, c.size);
    testing::internal::CaptureStderr();
    std::size_t rise = peak_memory_rise([&] {
      auto text = read_capped_file(path, left_out_);
      ASSERT_EQ(text.has_value(), c.read);
      if (text) {
        EXPECT_EQ(text->size(), c.size);
      }
      EXPECT_EQ(within_user_file_cap(path, left_out_), c.read);
      EXPECT_EQ(files_within_user_file_cap({path}, left_out_).size(), c.read ? 1u : 0u);
    });
    std::string err = testing::internal::GetCapturedStderr();
    // What is read costs its size (more under a sanitizer); what is left out
    // costs nothing.
    if (!c.read) {
      EXPECT_LE(rise, 8 * megabyte);
    }
    EXPECT_EQ(times_left_out(err, path), c.read ? 0 : 1) << err;
    if (!c.read) {
      EXPECT_EQ(err.find("(a sparse file: 0 MB of it on the disk)") != std::string::npos, !c.written) << err;
      EXPECT_EQ(err.find(", more than the 64 MB that a file of a user's folder is read up to\n") != std::string::npos,
                c.size > user_file_cap)
          << err;
    }
    fs::remove(path);
  }
}

TEST_F(CappedFile, AFileIsSaidAgainOnlyAfterItWasWithinTheCapOrGone) {
  std::string path = sparse("log", 256 * megabyte);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(read_capped_file(path, left_out_));
  fs::resize_file(path, 10);
  EXPECT_TRUE(read_capped_file(path, left_out_));
  fs::resize_file(path, 512 * megabyte);
  EXPECT_FALSE(within_user_file_cap(path, left_out_));
  EXPECT_FALSE(read_capped_file(path, left_out_));
  fs::remove(path);
  EXPECT_TRUE(within_user_file_cap(path, left_out_));
  sparse("log", 1024 * megabyte);
  EXPECT_FALSE(read_capped_file(path, left_out_));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(times_left_out(err, path), 3) << err;
}

TEST_F(CappedFile, WhatIsNoRegularFileIsNotReadAndNotSaid) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(read_capped_file((dir_ / "missing").string(), left_out_));
  EXPECT_FALSE(read_capped_file(dir_.string(), left_out_));
  EXPECT_TRUE(within_user_file_cap((dir_ / "missing").string(), left_out_));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
