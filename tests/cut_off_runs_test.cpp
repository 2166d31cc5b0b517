// Programs killed at their time limit leave outputs cut off anywhere: the
// prediction, the personal dictionary and the retention use none of them.
#include <filesystem>
#include <string>

#include "engine/logs/personal_dictionary.h"
#include "engine/logs/retention.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs every pipeline for real, so that each output holds what the programs
// wrote, and reports them killed at their limit, as a slow disk or a hung
// utility would have them.
class LimitReachingRunner final : public ProcessRunner {
 public:
  int run(const Argv& argv, Limit limit, const RunPlace& place) override {
    return spawning_runner().run(argv, limit, place);
  }
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override {
    PipelinesResult result = spawning_runner().run_pipelines(pipelines, limit, place);
    result.killed = true;
    return result;
  }
};

class CutOffRuns : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_processes(&cutting_);
  }
  LimitReachingRunner cutting_;
};

TEST_F(CutOffRuns, PredictionGivesNoResults) {
  write_log_line("W %s \n", "abc");
  write(workdir_ / "dict" / "A2Zwordslist.txt", "abd\nabe\n");
  EXPECT_EQ(init_query("ab"), 0);
  EXPECT_EQ(no_of_results, 0);
  EXPECT_EQ(run_query(1), "");
  EXPECT_FALSE(fs::exists(workdir_ / "res.txt"));
  EXPECT_FALSE(fs::exists(workdir_ / "resultAt.txt"));
}

TEST_F(CutOffRuns, DictionaryGainsNothing) {
  close_log();
  fs::remove(log_dir() / "today");
  write(log_dir() / "dict.txt", "W OLD \n");
  // The NUL byte leaves the new lines to the programs, whose runs are cut
  // off here.
  write(log_dir() / "20-Dec-2024", std::string("W NEW \nD  I-WANT\nW N\0UL \n", 25));
  update_user_dictionary("users/tester");
  EXPECT_EQ(read(log_dir() / "dict.txt"), "W OLD \n");
}

TEST_F(CutOffRuns, RetentionRemovesNothing) {
  fs::path dir = workdir_ / "users" / "kim" / "logs";
  fs::create_directories(dir);
  for (const char* name : {"01-Jan-2024", "02-Jan-2024", "03-Jan-2024", "04-Jan-2024"}) {
    write(dir / name, std::string(200 * 1024, 'x'));
  }
  testing::internal::CaptureStdout();
  maintain_userlogs("users/kim/logs/");
  testing::internal::GetCapturedStdout();
  int left = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++left;
  EXPECT_EQ(left, 4);
}

}  // namespace
