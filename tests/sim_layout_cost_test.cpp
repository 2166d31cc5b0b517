// The layout search's estimate of a session: the way to each letter chosen,
// from where the scan stood, under another layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/files.h"
#include "tools/sim/figures.h"
#include "tools/sim/layout_cost.h"
#include "tools/sim/work_dir.h"

namespace {

const Layout alphabetical = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};
const Layout vwx_first = {"VWX", "ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "YZ#", "123"};

// Every utterance lasts 0.1 s and the dwell 1 s.
constexpr double utterance = 0.1;
constexpr double dwell = 1.0;
// A group of three letters spelled and waited on.
constexpr double group_passed = 3 * utterance + dwell;

SimRun recall_given_up_then(char letter) {
  SimRun run;
  run.dwell_ms = 1000;
  run.layout = alphabetical;
  for (const auto& group : alphabetical) {
    for (char c : group) run.letter_labels[c] = std::string(1, c);
  }
  // The recall from the first group; given up by the letter row's BACK.
  run.picks = {{recall_pick, true, false}, {letter, false, true}};
  return run;
}

TEST(LayoutCost, AStepBackResumesTwoGroupsBeforeTheFunctionGroup) {
  SpeechDurations durations(static_cast<int>(utterance * 1000));
  WorkDir dir(KIVO_SOURCE_RUNTIME, "", "");
  LayoutCost cost(recall_given_up_then('V'), durations, dir.path());
  // Alphabetical: after the step back the scan resumes at VWX, two groups
  // before the function group. With VWX first it resumes at STU and passes
  // STU, YZ# and the function group before VWX, where it would pass none
  // if it went on after the function group.
  double passed = 2 * group_passed + utterance + dwell;
  EXPECT_NEAR(cost.seconds(vwx_first) - cost.seconds(alphabetical), passed, 1e-9);
}

// The estimate replays the session under another layout; it must come to
// what simulating that layout gives, under every setting the search keeps.
struct Settings {
  const char* name;
  const char* conf;
};

class EstimateOfAnotherLayout : public testing::TestWithParam<Settings> {};

TEST_P(EstimateOfAnotherLayout, EqualsItsSimulation) {
  // Sentences again and again, so that the row of next words and the recall
  // of sentences have something to offer.
  const std::vector<std::string> corpus = {"I WANT WATER",     "I WANT TO GO HOME", "YES PLEASE", "I WANT WATER",
                                           "I WANT TO GO OUT", "YES PLEASE",        "I AM TIRED", "I WANT TO GO HOME"};
  // Under cue first no two of its groups begin alike; the function group
  // and '#' are elsewhere than in the alphabetical groups.
  const Layout other = {"EOI", "AHR", "STU", "LWF", "NPV", "MBK", "CG#", "DJX", "123", "YQZ"};
  TempDir folder("kivo-layout-cost-test");
  SimOptions options;
  options.config = (folder.path() / "aac.conf").string();
  options.runtime = KIVO_SOURCE_RUNTIME;
  ASSERT_TRUE(write_file(options.config, layout_conf_lines(alphabetical) + GetParam().conf));
  SpeechDurations durations(static_cast<int>(utterance * 1000));

  SimRun given = simulate(options, corpus, durations);
  SimRun simulated = simulate(options, corpus, durations, other);
  WorkDir dir(KIVO_SOURCE_RUNTIME, "", "");
  LayoutCost cost(given, durations, dir.path());
  EXPECT_NEAR(cost.seconds(alphabetical), totals_of(given).seconds, 1e-6);
  EXPECT_NEAR(cost.seconds(other), totals_of(simulated).seconds, 1e-6);
  EXPECT_NE(totals_of(simulated).seconds, totals_of(given).seconds) << "the layouts take the same time";
}

INSTANTIATE_TEST_SUITE_P(
    LayoutCost, EstimateOfAnotherLayout,
    testing::Values(Settings{"word", "mode word\ntime 1\n"}, Settings{"spell", "mode spell\ntime 1\n"},
                    Settings{"word_cue_first_next_4", "mode word\ntime 1\ncue first\nnext 4\n"},
                    Settings{"spell_cue_first_next_4", "mode spell\ntime 1\ncue first\nnext 4\n"},
                    Settings{"word_groups_own_dwell", "mode word\ntime 1\ntime_groups 1.5\nnext 2\n"}),
    [](const testing::TestParamInfo<Settings>& info) { return std::string(info.param.name); });

}  // namespace
