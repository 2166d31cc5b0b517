// The dwell wait with the switch's settings: a held switch is one press, a
// press held toward the hold time keeps the item on offer, and every press
// that counts is traced once. The clock moves 100 ms with every poll.
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/config/config.h"
#include "engine/switch/input.h"
#include "engine/switch/settings.h"
#include "support/engine_fixture.h"
#include "support/switch_clock.h"

namespace {

using std::chrono::milliseconds;

constexpr SwitchSource space{SwitchKind::key, 65};

class SwitchDwell : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_switch_clock(&clock_);
    set_dwell_sleep([this](unsigned us) {
      clock_.at += milliseconds(us / 1000);
      ++polls_;
      auto edge = edges_.find(static_cast<int>(clock_.at.count()));
      if (edge != edges_.end()) edge->second();
    });
  }

  // The switch goes down at `from_ms` and up at `to_ms`, with the server's key
  // repeat in between.
  void hold_key(int from_ms, int to_ms) {
    edges_[from_ms] = [this] { switch_down(space); };
    for (int t = from_ms + 700; t < to_ms; t += 100) edges_[t] = [this] { switch_down(space); };
    edges_[to_ms] = [this] { switch_up(space); };
  }

  // Runs `wait` and gives the trace lines it printed.
  static int traced(const std::function<void()>& wait) {
    testing::internal::CaptureStdout();
    wait();
    std::string out = testing::internal::GetCapturedStdout();
    int lines = 0;
    for (std::size_t at = out.find("wait_time is : "); at != std::string::npos;
         at = out.find("wait_time is : ", at + 1)) {
      ++lines;
    }
    return lines;
  }

  TestSwitchClock clock_;
  std::map<int, std::function<void()>> edges_;
};

TEST_F(SwitchDwell, AKeyHeldAcrossDwellsSelectsOnce) {
  hold_key(300, 2500);
  int results = 0;
  int lines = traced([&] {
    for (int dwell = 0; dwell < 4; ++dwell) results = results * 10 + check_for_user_input();
  });
  EXPECT_EQ(results, 1000) << "only the first dwell saw a press";
  EXPECT_EQ(lines, 1);
}

struct HoldCase {
  const char* what;
  int hold_ms;
  int down_ms, up_ms;
  int result;
  int polls;
};

// A dwell of 1 s (10 polls) with a press from down_ms to up_ms.
const HoldCase hold_cases[] = {
    {"no hold: the press counts at once", 0, 800, 900, 1, 8},
    {"a tap shorter than the hold is ignored", 300, 200, 400, 0, 10},
    {"a press held long enough counts at the poll that sees it", 300, 200, 1500, 1, 5},
    {"a press begun late keeps the item on offer", 300, 800, 1500, 1, 11},
    {"a short press begun late lets the dwell end once let go", 500, 900, 1200, 0, 12},
    {"a press held to the last poll", 300, 700, 2000, 1, 10},
};

TEST_F(SwitchDwell, HoldTime) {
  for (const auto& c : hold_cases) {
    SCOPED_TRACE(c.what);
    set_switch_clock(&clock_);
    clock_.at = milliseconds(0);
    polls_ = 0;
    switch_settings.hold_ms = c.hold_ms;
    edges_ = {{c.down_ms, [this] { switch_down(space); }}, {c.up_ms, [this] { switch_up(space); }}};
    int result = -1;
    int lines = traced([&] { result = check_for_user_input(); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(polls_, c.polls);
    EXPECT_EQ(lines, c.result);
  }
}

TEST_F(SwitchDwell, DebouncedDoubleHitSelectsOnce) {
  switch_settings.debounce_ms = 500;
  edges_ = {{200, [this] { switch_down(space); }},
            {300, [this] { switch_up(space); }},
            {400, [this] { switch_down(space); }},
            {500, [this] { switch_up(space); }}};
  int results = 0;
  int lines = traced([&] {
    results = check_for_user_input() * 10;
    results += check_for_user_input();
  });
  EXPECT_EQ(results, 10);
  EXPECT_EQ(lines, 1);
}

// After the finished sentence: a tap is not enough with a hold time.
TEST_F(SwitchDwell, WaitForPressWaitsForAPressHeldLongEnough) {
  switch_settings.hold_ms = 500;
  edges_ = {{1000, [this] { switch_down(space); }},
            {1200, [this] { switch_up(space); }},
            {3000, [this] { switch_down(space); }},
            {4000, [this] { switch_up(space); }}};
  int lines = traced([this] { wait_for_press(); });
  EXPECT_EQ(polls_, 35);
  EXPECT_EQ(lines, 1);
}

}  // namespace
