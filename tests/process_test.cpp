// The process runner with real programs: values reach a program untouched as
// one argument each, failures come back as results, hung programs are killed,
// and no descriptor of the board leaks into a child.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/process_runner.h"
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

  ProcessRunner& real_ = spawning_runner();
};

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

// A hung speech script or utility must not stop the scan for good: once the
// limit has passed its programs, and what they started, are killed.
TEST_F(ProcessRunnerTest, HungProgramIsKilledAtItsLimit) {
  auto start = clock_type::now();
  EXPECT_EQ(real_.run({"sleep", "30"}, milliseconds(150)), -1);
  EXPECT_LT(clock_type::now() - start, milliseconds(1000));

  // A shell whose own child keeps the pipe open: the whole group goes.
  start = clock_type::now();
  real_.run_pipeline({{{"sh", "-c", "sleep 30 & echo $! > bg.pid; sleep 30"}, {"cat"}}, {"out.txt"}},
                     milliseconds(150));
  EXPECT_LT(clock_type::now() - start, milliseconds(1000));
  EXPECT_TRUE(gone(std::stoi(read(workdir_ / "bg.pid"))));

  // A program that ends in time is not touched.
  EXPECT_EQ(real_.run({"sh", "-c", "exit 4"}, milliseconds(5000)), 4);
}

// The log stream and the toolkit's X connection must never reach a child:
// a child holding them could keep a pipe open or write into the log. The
// descriptors here are opened the careless way, without close-on-exec.
TEST_F(ProcessRunnerTest, NoDescriptorLeaksToChildren) {
  int plain = open("leak.txt", O_WRONLY | O_CREAT, 0644);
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

}  // namespace
