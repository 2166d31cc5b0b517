// The cost of a run of the speech script, as kivo-sim counts it with every
// utterance: timed with runs that play as the board's do, so that the sound
// device's own time (its opening, its last sound heard) is in it, handing
// their utterance to the persistent speaker that the board would start; those
// runs play too quietly to be heard; and without a run that plays, the cost
// of one that writes a file, said as such.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/system/files.h"
#include "engine/system/text.h"
#include "support/silent_wav.h"
#include "tools/sim/speech_durations.h"
#include "tools/sim/work_dir.h"

namespace fs = std::filesystem;

namespace {

struct Device {
  const char* what;
  // What the stand-in does when it would play by itself: its audio is 0.2 s.
  const char* playing;
  // The stand-in kivo-speak beside the scripts, or none; a run given a
  // speaker's address plays in 0.25 s.
  const char* speaker;
  bool played;
  bool through_speaker;
  double least_cost;
  double most_cost;
};

// Serves until the board closes its standard input, noting both.
const char* const serving =
    "[ \"$1\" = --serve ] || exit 1\necho \"$2\" >>served.log\ncat >/dev/null\necho ended >>served.log\n";

// A device that takes 0.15 s beyond the audio, and none at all: the script
// ends at once, as the shipped one does without a sound device; a speaker
// that takes 0.05 s, and one that ends at once, which leaves the runs to
// speak by themselves.
const Device devices[] = {
    {"a device that takes 0.15 s beyond the audio", "sleep 0.35", nullptr, true, false, 0.15, 0.34},
    {"no sound device", "exit 0", nullptr, false, false, 0.0, 0.15},
    {"a persistent speaker that takes 0.05 s", "sleep 0.35", serving, true, true, 0.05, 0.14},
    {"a persistent speaker that ends at once", "sleep 0.35", "exit 0", true, false, 0.15, 0.34},
};

class RunCost : public ::testing::TestWithParam<Device> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(write_file(at("fifth.wav"), wav_of(22050 / 5)));
    // The stand-in notes the loudness it plays at, from the speech.conf
    // beside it, as the shipped script reads it (the last line counts).
    std::string script =
        "#!/bin/sh\n[ -n \"${1-}\" ] || exit 0\nhere=${0%/*}\n"
        "if [ -n \"${KIVO_SPEECH_WAV-}\" ]; then cp '" +
        at("fifth.wav") +
        "' \"$KIVO_SPEECH_WAV\"; exit 0; fi\n"
        "grep '^AMPLITUDE=' \"$here/speech.conf\" | tail -n 1 >>'" +
        at("played.log") + "'\n" + "if [ -n \"${KIVO_SPEAKER-}\" ]; then echo \"$KIVO_SPEAKER\" >>'" + at("runs.log") +
        "'; sleep 0.25; exit 0; fi\n" + GetParam().playing + "\n";
    ASSERT_TRUE(write_file(at("playit.sh"), script));
    fs::permissions(at("playit.sh"), fs::perms::owner_all);
    // Only the speaker beside the scripts, as the board would find it.
    unsetenv("KIVO_SPEAK_PROGRAM");
    if (GetParam().speaker != nullptr) {
      ASSERT_TRUE(write_file(at("kivo-speak"), std::string("#!/bin/sh\n") + GetParam().speaker));
      fs::permissions(at("kivo-speak"), fs::perms::owner_all);
    }
    ASSERT_TRUE(write_file(at("speech.conf"), "AMPLITUDE=100\nDONE_AMPLITUDE=170"));
  }

  std::string at(const std::string& name) const { return (dir_.path() / name).string(); }

  TempDir dir_{"kivo-sim-test"};
};

TEST_P(RunCost, IsTimedAsTheBoardsRunsPlayAndNeverHeard) {
  SpeechDurations durations(-1);
  int id = durations.id({"./playit.sh", "b"}, dir_.path());
  durations.measure();

  EXPECT_EQ(durations.run_cost_played(), GetParam().played);
  EXPECT_GE(durations.speaking_run_cost(), GetParam().least_cost);
  EXPECT_LT(durations.speaking_run_cost(), GetParam().most_cost);
  EXPECT_DOUBLE_EQ(durations.run_seconds(id), durations.seconds(id) + durations.speaking_run_cost());
  // Every run that played did so at the quiet loudness; speech.conf is as
  // it was.
  std::string played = read_regular_file(at("played.log")).value_or("");
  for (auto line : lines_of(played)) EXPECT_EQ(line, "AMPLITUDE=2");
  EXPECT_EQ(read_file(at("speech.conf")), "AMPLITUDE=100\nDONE_AMPLITUDE=170");
  EXPECT_EQ(durations.run_cost_through_speaker(), GetParam().through_speaker);
  if (GetParam().through_speaker) {
    // The played runs were given the address that the speaker serves at,
    // and the speaker was stopped and waited for once they had run.
    std::string served_log = read_regular_file(at("served.log")).value_or("");
    auto served = lines_of(served_log);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[1], "ended");
    std::string runs_log = read_regular_file(at("runs.log")).value_or("");
    auto runs = lines_of(runs_log);
    EXPECT_FALSE(runs.empty());
    for (auto address : runs) EXPECT_EQ(address, served[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, RunCost, ::testing::ValuesIn(devices));

}  // namespace
