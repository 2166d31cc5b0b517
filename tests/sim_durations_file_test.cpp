// The lengths of utterances kept in a file: read back, they are the very
// numbers measured, nothing in the file is measured again, and what is not in
// it still is.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "engine/system/files.h"
#include "support/durations_writer.h"
#include "support/silent_wav.h"
#include "tools/sim/durations_file.h"
#include "tools/sim/speech_durations.h"
#include "tools/sim/work_dir.h"

namespace fs = std::filesystem;

namespace {

// A working directory whose speech script makes half a second of
// audio for any text.
class DurationsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(write_file(at("half.wav"), wav_of(22050 / 2)));
    ASSERT_TRUE(write_file(at("playit.sh"), "#!/bin/sh\ncp half.wav \"$KIVO_SPEECH_WAV\"\n"));
    fs::permissions(at("playit.sh"), fs::perms::owner_all);
  }

  std::string at(const std::string& name) const { return (dir_.path() / name).string(); }
  int id_of(SpeechDurations& d, const Argv& said) const { return d.id(said, dir_.path()); }

  TempDir dir_{"kivo-sim-test"};
};

struct Known {
  Argv said;
  double seconds;
};

const std::vector<Known> known = {
    {{"./playit.sh", "a"}, 0.35011337868480727}, {{"./playit.sh", "I-WANT-WATER-"}, 1.0 / 3.0},
    {{"./playit.sh", "tem,plate"}, 0.8},         {{"./doneit.sh", "I-WANT-WATER-"}, 2.25},
    {{"./playit.sh", "two  blanks "}, 1e-9},     {{"./playit.sh"}, 0},
};

TEST_F(DurationsFile, ReadBackGivesTheSameLengthsWithoutMeasuring) {
  SpeechDurations measured(-1);
  for (const auto& k : known) measured.know(k.said, k.seconds);
  ASSERT_TRUE(write_durations(at("durations.txt"), measured));

  SpeechDurations read(-1);
  read_durations(at("durations.txt"), read);
  for (const auto& k : known) {
    int id = id_of(read, k.said);
    read.measure();
    // The script would have made half a second of each.
    EXPECT_EQ(read.seconds(id), k.seconds) << k.said.back();
  }
  EXPECT_EQ(read.count(), static_cast<int>(known.size()));
}

TEST_F(DurationsFile, WhatTheFileLacksIsMeasured) {
  SpeechDurations measured(-1);
  int first = id_of(measured, {"./playit.sh", "hello"});
  measured.know({"./playit.sh", "a\tb"}, 3);
  ASSERT_TRUE(write_durations(at("durations.txt"), measured));
  EXPECT_DOUBLE_EQ(measured.seconds(first), 0.5);

  SpeechDurations read(-1);
  read_durations(at("durations.txt"), read);
  // A text with a tab cannot be a line of the file; it is measured again.
  int tabbed = id_of(read, {"./playit.sh", "a\tb"});
  int unknown = id_of(read, {"./playit.sh", "water"});
  read.measure();
  EXPECT_DOUBLE_EQ(read.seconds(id_of(read, {"./playit.sh", "hello"})), 0.5);
  EXPECT_DOUBLE_EQ(read.seconds(tabbed), 0.5);
  EXPECT_DOUBLE_EQ(read.seconds(unknown), 0.5);
}

TEST_F(DurationsFile, AFileThatIsNoneIsRefused) {
  SpeechDurations read(-1);
  EXPECT_THROW(read_durations(at("missing.txt"), read), std::runtime_error);
  for (const char* content : {"0.5\n", "half\t./playit.sh\ta\n", "-1\t./playit.sh\ta\n", "0.5x\t./playit.sh\ta\n"}) {
    ASSERT_TRUE(write_file(at("bad.txt"), content));
    EXPECT_THROW(read_durations(at("bad.txt"), read), std::runtime_error) << content;
  }
}

}  // namespace
