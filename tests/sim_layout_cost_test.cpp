// The layout search's estimate of a session: the way to each letter chosen,
// from where the scan stood, under another layout.
#include <gtest/gtest.h>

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

}  // namespace
