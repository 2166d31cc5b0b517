// The check at the board's start of whether its speech can be heard: what
// each answer of the speech script gives, asked through the process runner.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "engine/speech/hearing_check.h"
#include "support/engine_fixture.h"

namespace {

struct HearingCase {
  const char* what;
  // The speech script's text; none for a working directory without one.
  const char* script;
  // A part of the reason given; empty when speech is heard.
  const char* reason;
};

const HearingCase cases[] = {
    {"speech can be heard", "#!/bin/sh\n[ \"$KIVO_SPEECH_CHECK\" = 1 ] && exit 0\nexit 9\n", ""},
    {"a script that knows no check says nothing of it", "#!/bin/sh\nexit 0\n", ""},
    {"no espeak-ng", "#!/bin/sh\nexit 3\n", "espeak-ng is not installed"},
    {"no sound device", "#!/bin/sh\nexit 4\n", "no sound device found"},
    {"espeak-ng fails", "#!/bin/sh\nexit 5\n", "espeak-ng cannot play sound"},
    {"any other failure", "#!/bin/sh\nexit 7\n", "./playit.sh failed with status 7"},
    {"no script", nullptr, "./playit.sh is missing"},
    {"a script that is not executable", "not a program\n", "./playit.sh cannot be run"},
    {"a sound server that hangs", "#!/bin/sh\nexec sleep 30\n", "did not end within"},
    {"a script that crashes", "#!/bin/sh\nkill -SEGV $$\nexit 0\n", "./playit.sh crashed (signal SIGSEGV)"},
};

using HearingCheck = EngineTest;

TEST_F(HearingCheck, EachAnswerOfTheScript) {
  runner_.pass_through = true;
  // The hanging case is cut at the check's limit.
  write(workdir_ / "speech.conf", "SPEECH_LIMIT=0.2\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(workdir_ / "playit.sh");
    if (c.script) {
      write(workdir_ / "playit.sh", c.script);
      ASSERT_EQ(chmod((workdir_ / "playit.sh").c_str(), c.script[0] == '#' ? 0755 : 0644), 0);
    }
    runner_.runs.clear();
    std::string reason = speech_unheard_reason(engine_.dir());
    if (*c.reason == '\0') {
      EXPECT_EQ(reason, "");
    } else {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    ASSERT_EQ(runner_.runs.size(), 1u);
    EXPECT_EQ(runner_.runs[0], (Argv{"env", "KIVO_SPEECH_CHECK=1", "./playit.sh"}));
  }
}

// A check that starts a voice in the background and ends: the voice is
// ended with it, and does not run on after the board.
TEST_F(HearingCheck, LeavesNothingRunning) {
  runner_.pass_through = true;
  write(workdir_ / "playit.sh", "#!/bin/sh\nsleep 30 &\necho $! >left.pid\nexit 0\n");
  ASSERT_EQ(chmod((workdir_ / "playit.sh").c_str(), 0755), 0);
  EXPECT_EQ(speech_unheard_reason(engine_.dir()), "");
  std::ifstream pid_file(workdir_ / "left.pid");
  pid_t left = 0;
  ASSERT_TRUE(pid_file >> left);
  // Ended, or only waiting to be collected by whoever adopted it.
  auto running = [left] {
    std::ifstream stat("/proc/" + std::to_string(left) + "/stat");
    std::string pid, name, state;
    return stat >> pid >> name >> state && state != "Z";
  };
  for (int i = 0; i < 100 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(running());
  if (running()) kill(left, SIGKILL);
}

}  // namespace
