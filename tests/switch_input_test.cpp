// The switch flag and the dwell wait: how many polls a dwell takes, when a
// press is seen, and that a press is neither lost nor counted twice.
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/config/config.h"
#include "engine/switch/input.h"
#include "support/engine_fixture.h"

namespace {

// Records every sleep the wait asks for and presses the switch at the polls
// the test names.
class DwellWait : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_dwell_sleep([this](unsigned us) {
      sleeps_.push_back(us);
      int poll = static_cast<int>(sleeps_.size());
      for (int p : press_at_) {
        if (p == poll) press();
      }
    });
  }

  int polls() const { return static_cast<int>(sleeps_.size()); }

  std::vector<unsigned> sleeps_;
  std::vector<int> press_at_;
};

struct DwellCase {
  int wait_time;
  int polls;
};

// The number of polls is wait_time / 100, truncated; a negative dwell polls
// never.
const DwellCase dwells[] = {{1000, 10}, {1550, 15}, {1599, 15}, {100, 1}, {199, 1},
                            {2500, 25}, {99, 0},    {0, 0},     {-1, 0},  {-1000, 0}};

TEST_F(DwellWait, PollsWithoutPress) {
  for (const auto& d : dwells) {
    SCOPED_TRACE(d.wait_time);
    sleeps_.clear();
    wait_time = d.wait_time;
    EXPECT_EQ(check_for_user_input(), 0);
    EXPECT_EQ(polls(), d.polls);
    EXPECT_EQ(sleeps_, std::vector<unsigned>(d.polls, 100000u));
  }
}

// A press made while the item was being spoken is not lost: it is taken at
// the first poll, and only there, 100 ms into the wait.
TEST_F(DwellWait, PressBeforeTheWaitIsConsumedAtTheFirstPoll) {
  press();
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(polls(), 1);
  sleeps_.clear();
  EXPECT_EQ(check_for_user_input(), 0);
  EXPECT_EQ(polls(), 10);
}

TEST_F(DwellWait, PressDuringTheWaitEndsItAtTheNextPoll) {
  press_at_ = {4};
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(polls(), 4);
}

// A click that also raises a key or button event, or a quick double press,
// selects one item only.
TEST_F(DwellWait, TwoPressesBeforeAPollCountOnce) {
  press();
  press();
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(check_for_user_input(), 0);

  sleeps_.clear();
  press_at_ = {3, 3};
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(polls(), 3);
  EXPECT_EQ(check_for_user_input(), 0);
  EXPECT_EQ(polls(), 3 + 10);
}

// A press after one wait expired and before the next began selects the next
// item.
TEST_F(DwellWait, PressBetweenTwoWaitsSelectsTheNextItem) {
  EXPECT_EQ(check_for_user_input(), 0);
  press();
  sleeps_.clear();
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(polls(), 1);
}

TEST_F(DwellWait, DwellBelowOnePollLeavesAPendingPress) {
  press();
  wait_time = 99;
  EXPECT_EQ(check_for_user_input(), 0);
  EXPECT_EQ(polls(), 0);
  wait_time = 1000;
  EXPECT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(polls(), 1);
}

// After the finished sentence the board waits for one more press, however
// long it takes, sleeping between polls even when the dwell is zero.
TEST_F(DwellWait, WaitForPressSleepsUntilAPress) {
  for (int dwell : {1000, 0}) {
    SCOPED_TRACE(dwell);
    wait_time = dwell;
    sleeps_.clear();
    press_at_ = {37};
    wait_for_press();
    EXPECT_EQ(polls(), 37);
    EXPECT_EQ(sleeps_, std::vector<unsigned>(37, 100000u));
    // The press was consumed.
    wait_time = 1000;
    sleeps_.clear();
    press_at_.clear();
    EXPECT_EQ(check_for_user_input(), 0);
  }
}

TEST_F(DwellWait, WaitForPressTakesAPendingPressAfterOneSleep) {
  press();
  wait_time = 0;
  wait_for_press();
  EXPECT_EQ(polls(), 1);
}

// Every switch event leaves one trace line, also when no wait ever consumes
// the press.
TEST_F(DwellWait, EverySwitchEventPrintsTheDwell) {
  wait_time = 1234;
  testing::internal::CaptureStdout();
  int first = engine_.input().press();
  wait_time = INT_MAX;
  int second = engine_.input().press();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "wait_time is : 1234\nwait_time is : 2147483647\n");
  // FALSE: the toolkit's own handling of the event goes on.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

// The real sleep: a dwell with no press lasts its full time, and a press from
// the main thread ends it early. The upper bounds only catch a hang: a loaded
// machine or an emulator may be slow.
TEST_F(DwellWait, RealTime) {
  using clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  set_dwell_sleep(nullptr);

  wait_time = 300;
  auto start = clock::now();
  EXPECT_EQ(check_for_user_input(), 0);
  auto took = clock::now() - start;
  EXPECT_GE(took, milliseconds(300));
  EXPECT_LT(took, milliseconds(5000));

  wait_time = 20000;
  testing::internal::CaptureStdout();
  start = clock::now();
  std::thread main_thread([this] {
    std::this_thread::sleep_for(milliseconds(100));
    engine_.input().press();
  });
  int seen = check_for_user_input();
  took = clock::now() - start;
  main_thread.join();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(seen, 1);
  EXPECT_GE(took, milliseconds(100));
  EXPECT_LT(took, milliseconds(10000));
}

// The real sleep, with the dwell's quiet polls slept through at once: what
// comes in from the main thread wakes the wait, and a press is still taken
// at the poll whose moment comes first after it, never earlier. The lower
// bounds follow from the polls' moments; the upper ones only catch a hang.
struct WakeCase {
  const char* what;
  int hold_ms;
  // From the main thread, after `after_ms`.
  std::function<void()> act;
  int after_ms;
  bool stops_wait;  // the act is a stop request
  int at_least_ms;  // the first poll the press can be seen at
};

TEST_F(DwellWait, QuietPollsAreSleptThroughWithoutMovingThem) {
  using clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const SwitchSource key{SwitchKind::key, 65};
  const WakeCase cases[] = {
      {"a press counted on the main thread", 0, [this] { engine_.input().press(); }, 150, false, 200},
      {"a key going down and up", 0,
       [this, &key] {
         switch_down(key);
         switch_up(key);
       },
       250, false, 300},
      {"a key held to the hold time", 300, [this, &key] { switch_down(key); }, 150, false, 500},
      {"a stop", 0, [this] { engine_.stop().request(); }, 150, true, 150},
  };
  set_dwell_sleep(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wait_time = 20000;
    switch_settings.hold_ms = c.hold_ms;
    testing::internal::CaptureStdout();
    auto start = clock::now();
    std::thread main_thread([&] {
      std::this_thread::sleep_for(milliseconds(c.after_ms));
      c.act();
    });
    int seen = check_for_user_input();
    auto took = clock::now() - start;
    main_thread.join();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(seen, c.stops_wait ? 0 : 1);
    EXPECT_GE(took, milliseconds(c.at_least_ms));
    EXPECT_LT(took, milliseconds(10000));
    switch_lost();
    engine_.stop().clear();
  }
}

TEST_F(DwellWait, WaitForPressWakesAtAPressFromTheMainThread) {
  using clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  set_dwell_sleep(nullptr);
  testing::internal::CaptureStdout();
  auto start = clock::now();
  std::thread main_thread([this] {
    std::this_thread::sleep_for(milliseconds(250));
    engine_.input().press();
  });
  wait_for_press();
  auto took = clock::now() - start;
  main_thread.join();
  testing::internal::GetCapturedStdout();
  EXPECT_GE(took, milliseconds(300));
  EXPECT_LT(took, milliseconds(10000));
  EXPECT_EQ(engine_.input().press_waiting(), false);
}

}  // namespace
