// A program beside the board (the persistent speaker): it runs until it is
// stopped, is always waited for, never outlives the board, and a run's added
// variables reach that run alone.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/system/process_runner.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

// Whether the process `pid` is there, not yet waited for or still running.
bool exists(pid_t pid) { return fs::exists("/proc/" + std::to_string(pid)); }

class BesideProgramTest : public EngineTest {
 protected:
  WorkingDirectory real_{workdir_, spawning_runner(), &engine_.stop()};
};

TEST_F(BesideProgramTest, RunsUntilStoppedAndIsWaitedFor) {
  auto program = real_.start_beside({"sleep", "1000"});
  ASSERT_TRUE(program);
  pid_t pid = program->pid();
  EXPECT_TRUE(program->running());
  // Alone in a group of its own: a kill of a speech run's group misses it.
  EXPECT_EQ(getpgid(pid), pid);
  auto start = clock_type::now();
  program->stop(std::chrono::milliseconds(2000));
  EXPECT_LT(clock_type::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(program->running());
  EXPECT_FALSE(exists(pid)) << "not waited for";
}

TEST_F(BesideProgramTest, OneDeafToItsStopIsKilledAfterTheGrace) {
  auto program = real_.start_beside({"sh", "-c", "trap '' TERM; while :; do sleep 1; done"});
  ASSERT_TRUE(program);
  pid_t pid = program->pid();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto start = clock_type::now();
  program->stop(std::chrono::milliseconds(200));
  EXPECT_GE(clock_type::now() - start, std::chrono::milliseconds(400));
  EXPECT_FALSE(exists(pid));
}

// Its standard input is the board's pipe: when the board ends, however it
// ends, the pipe ends and it can stop by itself; a stop ends the pipe first.
TEST_F(BesideProgramTest, ItsStandardInputEndsWithTheBoard) {
  auto program = real_.start_beside({"sh", "-c", "cat; echo ended > ended.txt"});
  ASSERT_TRUE(program);
  program->stop(std::chrono::milliseconds(2000));
  EXPECT_EQ(read(workdir_ / "ended.txt"), "ended\n");
}

// A crash is seen, and the program is waited for then.
TEST_F(BesideProgramTest, OneThatEndedIsWaitedForWhenLookedAt) {
  auto program = real_.start_beside({"sh", "-c", "exit 3"});
  ASSERT_TRUE(program);
  pid_t pid = program->pid();
  auto deadline = clock_type::now() + std::chrono::seconds(5);
  while (program->running() && clock_type::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(program->running());
  EXPECT_FALSE(exists(pid));
}

TEST_F(BesideProgramTest, NothingStartsWhileAStopIsRequested) {
  engine_.stop().request();
  EXPECT_FALSE(real_.start_beside({"sleep", "1000"}));
  engine_.stop().clear();
}

TEST_F(BesideProgramTest, AProgramThatIsNotThereIsNothing) { EXPECT_FALSE(real_.start_beside({"./no-such-program"})); }

// The variables of a run reach it, in place of the board's own of that name,
// and no other run.
TEST_F(BesideProgramTest, ARunsVariablesReachThatRunAlone) {
  setenv("KIVO_TEST_SHARED", "the board's", 1);
  std::string print = "printf '%s|%s\\n' \"$KIVO_TEST_SHARED\" \"${KIVO_TEST_ADDED-unset}\" > env.txt";
  EXPECT_EQ(real_.run({"sh", "-c", print}, utility_limit, {"KIVO_TEST_ADDED=a=b", "KIVO_TEST_SHARED=the run's"}), 0);
  EXPECT_EQ(read(workdir_ / "env.txt"), "the run's|a=b\n");
  EXPECT_EQ(real_.run({"sh", "-c", print}, utility_limit, {}), 0);
  EXPECT_EQ(read(workdir_ / "env.txt"), "the board's|unset\n");
  unsetenv("KIVO_TEST_SHARED");
}

}  // namespace
