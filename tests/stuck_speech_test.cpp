// A speech script that hangs (a sound server that does not answer) against
// the real runner, with small limits: the scan goes on with its dwell, the
// board says once that speech is failing, and speech is tried again on every
// item, so that it is heard again as soon as the script answers.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/config/config.h"
#include "engine/scanning/scanner.h"
#include "engine/speech/runs.h"
#include "engine/switch/input.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class StuckSpeech : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_processes(nullptr);
    // Half a second and 67 ms a character.
    write(workdir_ / "speech.conf", "SPEECH_LIMIT=0.5\nSPEED=450\n");
    wait_time = 1000;
    set_dwell_sleep([this](unsigned us) {
      usleep(us);
      ++polls_;
    });
  }

  // Every run writes its argument to tried.txt; the first `hangs` runs then
  // never end, later ones also write it to heard.txt.
  void install_script(int hangs) {
    write(workdir_ / "playit.sh",
          "#!/bin/sh\n"
          "printf '%s\\n' \"$1\" >> tried.txt\n"
          "[ \"$(wc -l < tried.txt)\" -le " +
              std::to_string(hangs) +
              " ] && exec sleep 600\n"
              "printf '%s\\n' \"$1\" >> heard.txt\n");
    ASSERT_EQ(chmod((workdir_ / "playit.sh").c_str(), 0755), 0);
  }

  // Offers `items` groups (two half-steps each) and returns what the board
  // wrote on standard error meanwhile.
  std::string scan_groups(int items) {
    Scanner scanner(engine_.parts());
    testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2 * items; ++i) scanner.pass();
    // A bound on a hang only: five items took ten minutes when every one
    // waited for the script's old limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    return testing::internal::GetCapturedStderr();
  }

  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    std::istringstream in(read(workdir_ / name));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  static int times_told(const std::string& err) {
    int n = 0;
    for (std::size_t at = 0; (at = err.find("speech is failing", at)) != std::string::npos; ++at) ++n;
    return n;
  }
};

// The first letter waits for its limit; from then on each item tries its
// first letter without waiting, the other letters are left out, and every
// dwell runs its whole ten polls.
TEST_F(StuckSpeech, ScanGoesOnWithItsDwellAndSaysSoOnce) {
  install_script(1000);
  std::string err = scan_groups(5);
  EXPECT_EQ(times_told(err), 1) << err;
  EXPECT_NE(err.find("./playit.sh"), std::string::npos) << err;
  EXPECT_EQ(lines("tried.txt"), (std::vector<std::string>{"a", "d", "g", "j", "m"}));
  EXPECT_TRUE(lines("heard.txt").empty());
  EXPECT_EQ(polls_, 5 * 10);
}

// The fourth try is heard (the fourth group's first letter), and from the
// next item on speech is waited for again: every letter is said.
TEST_F(StuckSpeech, SpeechThatAnswersAgainIsHeardAtOnce) {
  install_script(3);
  std::string err = scan_groups(5);
  EXPECT_EQ(times_told(err), 1) << err;
  EXPECT_EQ(lines("tried.txt"), (std::vector<std::string>{"a", "d", "g", "j", "m", "n", "o"}));
  EXPECT_EQ(lines("heard.txt"), (std::vector<std::string>{"j", "m", "n", "o"}));
  EXPECT_EQ(polls_, 5 * 10);
}

// Speech that works is waited for: the dwell starts once the item is said.
TEST_F(StuckSpeech, WorkingSpeechIsNeverCutNorTold) {
  install_script(0);
  std::string err = scan_groups(2);
  EXPECT_EQ(times_told(err), 0) << err;
  EXPECT_EQ(lines("heard.txt"), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

}  // namespace
