// How the process runner waits, with and without process descriptors: what
// it reports of each program, the time limit, and the stop request that ends
// its programs early.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/process_runner.h"
#include "engine/stop_request.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using clock_type = std::chrono::steady_clock;
using Statuses = std::vector<std::vector<int>>;

// A bound on a hang, for a loaded machine or an emulator; the runs it bounds
// would take 30 s.
constexpr auto hang_bound = milliseconds(10000);

bool gone(pid_t pid) {
  for (int i = 0; i < 400; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string skip, state;
    if (!(stat >> skip >> skip >> state) || state == "Z") return true;
    usleep(5000);
  }
  return false;
}

struct Waiting {
  const char* name;
  ProcessRunner& (*runner)();
};

class RunnerWait : public EngineTest, public ::testing::WithParamInterface<Waiting> {
 protected:
  ProcessRunner& real() const { return GetParam().runner(); }

  pid_t pid_in(const char* file) const { return std::stoi(read(workdir_ / file)); }

  // Requests the stop once `file` exists (the program has started), from
  // another thread, as the program's ending does.
  std::future<void> stop_when_written(const char* file) {
    return std::async(std::launch::async, [this, file] {
      auto until = clock_type::now() + hang_bound;
      while (!fs::exists(workdir_ / file) && clock_type::now() < until) usleep(5000);
      usleep(50000);
      request_stop();
    });
  }
};

TEST_P(RunnerWait, ReportsEveryProgramsExitStatus) {
  struct Case {
    std::vector<Pipeline> pipelines;
    Statuses statuses;
    bool after_first;
  };
  const std::vector<Case> cases = {
      {{{{{"sh", "-c", "exit 3"}, {"sh", "-c", "cat >/dev/null; exit 5"}}, {"out.txt"}}}, {{3, 5}}, false},
      // grep finding nothing: the rest of the pipeline is whole.
      {{{{{"grep", "-e", "x", "--", "/dev/null"}, {"sort"}, {"uniq", "-c"}}, {"out.txt"}}}, {{1, 0, 0}}, true},
      {{{{{"printf", "a\\n"}, {"sort"}}, {"one.txt"}},
        {{{"printf", "b\\n"}, {"sh", "-c", "cat >/dev/null; exit 2"}}, {"two.txt"}}},
       {{0, 0}, {0, 2}},
       false},
      // A sort killed by a signal has no exit status.
      {{{{{"true"}, {"sh", "-c", "kill -9 $$"}}, {"out.txt"}}}, {{0, -1}}, false},
  };
  for (const auto& c : cases) {
    PipelinesResult result = real().run_pipelines(c.pipelines);
    EXPECT_EQ(result.statuses, c.statuses);
    EXPECT_TRUE(result.complete());
    EXPECT_FALSE(result.killed);
    EXPECT_EQ(result.complete_after_first(), c.after_first);
  }
}

TEST_P(RunnerWait, AProgramThatCannotStartHasAStatusOfItsOwn) {
  PipelinesResult result = real().run_pipeline({{{"printf", "x"}, {"no-such-program"}, {"cat"}}, {"out.txt"}});
  EXPECT_TRUE(result.start_failed);
  EXPECT_FALSE(result.complete());
  ASSERT_EQ(result.statuses.size(), 1u);
  ASSERT_EQ(result.statuses[0].size(), 3u);
  EXPECT_EQ(result.statuses[0][1], -1);

  result = real().run_pipeline({{{"printf", "x"}, {"cat"}}, {"no-such-folder/out.txt"}});
  EXPECT_TRUE(result.start_failed);
  EXPECT_EQ(result.statuses, Statuses({{-1, -1}}));
}

// The limit holds in every wait: a pipeline killed at it is reported as
// killed, never as a whole output, and what its programs started goes too.
TEST_P(RunnerWait, TheLimitKillsAndIsReported) {
  auto start = clock_type::now();
  EXPECT_EQ(real().run({"sleep", "30"}, milliseconds(150)), -1);
  EXPECT_LT(clock_type::now() - start, hang_bound);

  start = clock_type::now();
  PipelinesResult result = real().run_pipelines(
      {{{{"sh", "-c", "sleep 30 & echo $! > bg.pid; printf 'part'; sleep 30"}, {"cat"}}, {"out.txt"}},
       {{{"printf", "quick\\n"}}, {"quick.txt"}}},
      milliseconds(300));
  EXPECT_LT(clock_type::now() - start, hang_bound);
  EXPECT_TRUE(result.killed);
  EXPECT_FALSE(result.complete());
  EXPECT_FALSE(result.complete_after_first());
  EXPECT_TRUE(gone(pid_in("bg.pid")));

  // In time, untouched; without a limit, as long as it takes.
  EXPECT_EQ(real().run({"sh", "-c", "sleep 0.3; exit 4"}, milliseconds(5000)), 4);
  EXPECT_EQ(real().run({"sh", "-c", "sleep 0.3; exit 6"}, no_limit), 6);
  EXPECT_TRUE(real().run_pipeline({{{"sh", "-c", "sleep 0.3"}}, {"late.txt"}}, milliseconds(5000)).complete());
}

// The stop ends a wait at once, whatever its limit, and kills the programs'
// groups: the sound of a speech script stops with it.
TEST_P(RunnerWait, AStopRequestEndsTheWaitAndItsPrograms) {
  auto stopper = stop_when_written("child.pid");
  auto start = clock_type::now();
  EXPECT_EQ(real().run({"sh", "-c", "sleep 30 & echo $! > child.pid; wait"}, no_limit), -1);
  EXPECT_LT(clock_type::now() - start, hang_bound);
  stopper.get();
  EXPECT_TRUE(gone(pid_in("child.pid")));

  clear_stop_request();
  auto pipeline_stopper = stop_when_written("stage.pid");
  PipelinesResult result =
      real().run_pipeline({{{"sh", "-c", "echo $$ > stage.pid; sleep 30"}, {"sort"}}, {"out.txt"}}, utility_limit);
  pipeline_stopper.get();
  EXPECT_TRUE(result.killed);
  EXPECT_FALSE(result.complete());
  EXPECT_TRUE(gone(pid_in("stage.pid")));
}

// Once the stop is requested nothing starts and no output file is made.
TEST_P(RunnerWait, NothingStartsWhileAStopIsRequested) {
  request_stop();
  EXPECT_EQ(real().run({"touch", "started.txt"}), -1);
  PipelinesResult result = real().run_pipeline({{{"printf", "x"}}, {"out.txt"}});
  EXPECT_TRUE(result.killed);
  EXPECT_FALSE(fs::exists(workdir_ / "started.txt"));
  EXPECT_FALSE(fs::exists(workdir_ / "out.txt"));

  clear_stop_request();
  EXPECT_EQ(real().run({"touch", "started.txt"}), 0);
  EXPECT_TRUE(fs::exists(workdir_ / "started.txt"));
}

INSTANTIATE_TEST_SUITE_P(Waits, RunnerWait,
                         ::testing::Values(Waiting{"process_descriptors", spawning_runner},
                                           Waiting{"polling", polling_runner}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
