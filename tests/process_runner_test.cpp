// The process runner with real programs: values reach a program untouched as
// one argument each, failures come back as results, hung programs are killed,
// and no descriptor of the board leaks into a child.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/process_runner.h"
#include "engine/system/stop_request.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using clock_type = std::chrono::steady_clock;

// True once `pid` has ended (a zombie waiting for its new parent counts as
// ended); waits a little for the kill to land.
bool gone(pid_t pid) {
  for (int i = 0; i < 100; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string skip, state;
    if (!(stat >> skip >> skip >> state) || state == "Z") return true;
    usleep(5000);
  }
  return false;
}

class ProcessRunnerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Writes its argument count and then each argument, one per line.
    write(workdir_ / "record.sh",
          "#!/bin/sh\nprintf '%s\\n' \"$#\" > args.txt\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> args.txt; done\n");
    fs::permissions(workdir_ / "record.sh", fs::perms::owner_all);
  }

  std::vector<std::string> recorded() const {
    std::vector<std::string> lines;
    std::istringstream in(read(workdir_ / "args.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The entries of the working directory, to see that nothing ran that
  // should not have.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(workdir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The real runner, its children in the test's working directory.
  WorkingDirectory real_{workdir_, spawning_runner(), &engine_.stop()};
};

// A board's programs run in its working directory, wherever the program's own
// is: the same command line finds the same files, and names its output from
// there.
TEST_F(ProcessRunnerTest, ChildrenStartInTheGivenDirectory) {
  fs::create_directories(workdir_ / "elsewhere");
  WorkingDirectory elsewhere(workdir_ / "elsewhere", spawning_runner(), &engine_.stop());
  ASSERT_TRUE(elsewhere.run_pipeline({{{"pwd"}}, {"where.txt"}}).complete());
  EXPECT_EQ(read(workdir_ / "elsewhere" / "where.txt"), fs::canonical(workdir_ / "elsewhere").string() + "\n");
  EXPECT_NE(fs::current_path(), workdir_ / "elsewhere");
  fs::copy_file(workdir_ / "record.sh", workdir_ / "elsewhere" / "record.sh");
  ASSERT_EQ(elsewhere.run({"./record.sh", "here"}), 0);
  EXPECT_EQ(read(workdir_ / "elsewhere" / "args.txt"), "1\nhere\n");
  EXPECT_FALSE(fs::exists(workdir_ / "args.txt"));
}

TEST_F(ProcessRunnerTest, HostileValuesArriveAsOneArgumentEach) {
  const std::vector<std::string> values = {
      "it's \"quoted\" $(touch pwned1); touch pwned2 `touch pwned3` -rf two words | cat > pwned4 &",
      "-rf",
      "$(touch pwned5)",
      "a;touch pwned6",
      "my name",
      "*",
      "",
  };
  auto before = entries();
  Argv argv = {"./record.sh"};
  argv.insert(argv.end(), values.begin(), values.end());
  ASSERT_EQ(real_.run(argv), 0);

  std::vector<std::string> expected = {std::to_string(values.size())};
  expected.insert(expected.end(), values.begin(), values.end());
  EXPECT_EQ(recorded(), expected);
  auto after = entries();
  after.erase(std::find(after.begin(), after.end(), "args.txt"));
  EXPECT_EQ(after, before);
}

TEST_F(ProcessRunnerTest, ExitStatusComesBack) {
  EXPECT_EQ(real_.run({"sh", "-c", "exit 3"}), 3);
  EXPECT_EQ(real_.run_shell("exit 0"), 0);
  // Killed by a signal: no exit status.
  EXPECT_EQ(real_.run({"sh", "-c", "kill -9 $$"}), -1);
}

TEST_F(ProcessRunnerTest, MissingProgramIsAResultNotACrash) {
  EXPECT_EQ(real_.run({"./no-such-program", "x"}), -1);
  EXPECT_EQ(real_.run({"no-such-program-on-the-path"}), -1);
  EXPECT_EQ(real_.run({}), -1);
  EXPECT_FALSE(real_.run_pipeline({{{"no-such-program"}, {"cat"}}, {"out.txt"}}).complete());
  EXPECT_FALSE(real_.run_pipeline({{{"printf", "x"}}, {"no-such-folder/out.txt"}}).complete());
  // Still usable afterwards.
  EXPECT_EQ(real_.run({"true"}), 0);
}

// The bits of one "SigXxx:" line of /proc/PID/status.
unsigned long long signal_bits(const std::string& status, const std::string& field) {
  std::size_t at = status.find(field + ":\t");
  return at == std::string::npos ? ~0ULL : std::stoull(status.substr(at + field.size() + 2, 16), nullptr, 16);
}

unsigned long long bit(int sig) { return 1ULL << (sig - 1); }

// A program starts as from a shell, whatever the board does with signals: no
// signal blocked (the signal thread of kivo-sim blocks the ending signals in
// every other thread), none of the board's handlers, SIGPIPE at its default
// so that a pipeline's stage ends on a closed pipe, and what the board
// ignores still ignored.
TEST_F(ProcessRunnerTest, AProgramStartsWithNoneOfTheBoardsSignalHandling) {
  struct sigaction handler {};
  handler.sa_handler = [](int) {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction usr1, usr2, pipe_before;
  ASSERT_EQ(sigaction(SIGUSR1, &handler, &usr1), 0);
  ASSERT_EQ(sigaction(SIGUSR2, &ignore, &usr2), 0);
  ASSERT_EQ(sigaction(SIGPIPE, &ignore, &pipe_before), 0);
  sigset_t blocked, mask_before;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGHUP);
  sigaddset(&blocked, SIGTERM);
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, &mask_before), 0);

  bool complete = real_.run_pipeline({{{"cat", "/proc/self/status"}}, {"status.txt"}}).complete();

  pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
  sigaction(SIGUSR1, &usr1, nullptr);
  sigaction(SIGUSR2, &usr2, nullptr);
  sigaction(SIGPIPE, &pipe_before, nullptr);
  ASSERT_TRUE(complete);
  std::string status = read(workdir_ / "status.txt");
  EXPECT_EQ(signal_bits(status, "SigBlk"), 0u);
  EXPECT_EQ(signal_bits(status, "SigCgt") & bit(SIGUSR1), 0u);
  EXPECT_EQ(signal_bits(status, "SigIgn") & (bit(SIGPIPE) | bit(SIGUSR1)), 0u);
  EXPECT_NE(signal_bits(status, "SigIgn") & bit(SIGUSR2), 0u);
}

// A file that can be executed but holds no program is a program that could
// not start; nothing of it is left behind. (Where an emulator makes the start
// a fork, the failure comes back as the shell's 127.)
TEST_F(ProcessRunnerTest, AProgramThatTheKernelRefusesIsAResult) {
  write(workdir_ / "junk", std::string("\x7f"
                                       "ELF not really\n"));
  fs::permissions(workdir_ / "junk", fs::perms::owner_all);
  int status = real_.run({"./junk"});
  EXPECT_TRUE(status == -1 || status == 127) << status;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(real_.run({"sh", "-c", "exit 5"}), 5);
}

TEST_F(ProcessRunnerTest, PipelineTruncatesOrAppendsItsOutputFile) {
  Pipeline p{{{"printf", "b\\na\\nb\\nc\\na\\n"}, {"sort"}, {"uniq"}}, {"res.txt"}};
  write(workdir_ / "res.txt", "old content that must go\n");
  ASSERT_TRUE(real_.run_pipeline(p).complete());
  EXPECT_EQ(read(workdir_ / "res.txt"), "a\nb\nc\n");

  p.output.append = true;
  ASSERT_TRUE(real_.run_pipeline(p).complete());
  EXPECT_EQ(read(workdir_ / "res.txt"), "a\nb\nc\na\nb\nc\n");

  p.output.append = false;
  ASSERT_TRUE(real_.run_pipeline(p).complete());
  EXPECT_EQ(read(workdir_ / "res.txt"), "a\nb\nc\n");
}

// The prediction starts several pipelines at once; each writes its own file.
TEST_F(ProcessRunnerTest, SeveralPipelinesAtOnce) {
  std::vector<Pipeline> ps = {
      {{{"printf", "one\\n"}, {"cat"}}, {"one.txt"}},
      {{{"printf", "two\\ntwo\\n"}, {"uniq"}, {"cat"}}, {"two.txt"}},
  };
  ASSERT_TRUE(real_.run_pipelines(ps).complete());
  EXPECT_EQ(read(workdir_ / "one.txt"), "one\n");
  EXPECT_EQ(read(workdir_ / "two.txt"), "two\n");
}

// Every stage of a pipeline joins the first stage's process group. When the
// spawn returns before the first child has made that group (a fork in place
// of vfork, as under a user-mode emulator), the next stage used to fail to
// join it and never ran, leaving its output file empty. The race is lost only
// now and then, hence the repetitions.
TEST_F(ProcessRunnerTest, EveryStageRunsEvenWhenTheSpawnDoesNotWaitForTheChild) {
  for (int i = 0; i < 20; ++i) {
    auto result = real_.run_pipeline({{{"printf", "x\\n"}, {"cat"}, {"cat"}}, {"out.txt"}});
    ASSERT_TRUE(result.complete());
    ASSERT_EQ(result.statuses, (std::vector<std::vector<int>>{{0, 0, 0}})) << "repetition " << i;
    ASSERT_EQ(read(workdir_ / "out.txt"), "x\n") << "repetition " << i;
  }
}

// A hung speech script or utility must not stop the scan for good: once the
// limit has passed its programs, and what they started, are killed.
TEST_F(ProcessRunnerTest, HungProgramIsKilledAtItsLimit) {
  auto start = clock_type::now();
  EXPECT_EQ(real_.run({"sleep", "30"}, milliseconds(150)), -1);
  EXPECT_LT(clock_type::now() - start, milliseconds(10000));

  // A shell whose own child keeps the pipe open: the whole group goes.
  start = clock_type::now();
  real_.run_pipeline({{{"sh", "-c", "sleep 30 & echo $! > bg.pid; sleep 30"}, {"cat"}}, {"out.txt"}},
                     milliseconds(150));
  EXPECT_LT(clock_type::now() - start, milliseconds(10000));
  EXPECT_TRUE(gone(std::stoi(read(workdir_ / "bg.pid"))));

  // A program that ends in time is not touched.
  EXPECT_EQ(real_.run({"sh", "-c", "exit 4"}, milliseconds(5000)), 4);
}

// The log stream and the toolkit's X connection must never reach a child:
// a child holding them could keep a pipe open or write into the log. The
// descriptors here are opened the careless way, without close-on-exec.
TEST_F(ProcessRunnerTest, NoDescriptorLeaksToChildren) {
  int plain = open(at("leak.txt").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(plain, 0);
  int high = dup2(plain, 57);
  ASSERT_EQ(high, 57);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);

  // ls lists the descriptors it holds: 0, 1 and 2, and 3 for the listing it
  // reads. Anything more was inherited.
  real_.run({"sh", "-c", "ls -1 /proc/self/fd > single.txt"});
  ASSERT_TRUE(real_.run_pipeline({{{"ls", "-1", "/proc/self/fd"}, {"cat"}}, {"piped.txt"}}).complete());
  close(plain);
  close(high);
  close(pipe_ends[0]);
  close(pipe_ends[1]);

  EXPECT_EQ(read(workdir_ / "single.txt"), "0\n1\n2\n3\n");
  EXPECT_EQ(read(workdir_ / "piped.txt"), "0\n1\n2\n3\n");
}

// How the runner waits, with and without process descriptors: what it
// reports of each program, the time limit, and the stop request that ends its
// programs early.
using Statuses = std::vector<std::vector<int>>;

// A bound on a hang, for a loaded machine or an emulator; the runs it bounds
// would take 30 s.
constexpr auto hang_bound = milliseconds(10000);

struct Waiting {
  const char* name;
  ProcessRunner& (*runner)();
};

class RunnerWait : public EngineTest, public ::testing::WithParamInterface<Waiting> {
 protected:
  WorkingDirectory real() const { return WorkingDirectory(workdir_, GetParam().runner(), &engine_.stop()); }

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
