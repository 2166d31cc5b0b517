#include "engine/switch/input.h"

#include <atomic>
#include <ctime>
#include <mutex>

#include "engine/config/config.h"
#include "engine/journal/journal.h"
#include "engine/switch/settings.h"
#include "engine/system/stop_request.h"
#include "engine/system/trace.h"

namespace {

constexpr int poll_ms = 100;
constexpr unsigned poll_us = poll_ms * 1000;

// 1 = a switch press that no dwell wait has consumed yet. Several presses
// before the next poll count as one.
std::atomic<int> flagserial{0};

std::function<void(unsigned)> dwell_sleep;

// The polls of one wait keep a steady 100 ms pace from its start: a poll
// that wakes late (the timer's slack, a busy machine) shortens the next
// sleep instead of adding its delay to every later poll, so that ten polls
// take a second, not a second and ten wake-up delays. A poll already a step
// behind (a stopped or starved process) sleeps a whole step from now.
class PollPace {
 public:
  PollPace() { clock_gettime(CLOCK_MONOTONIC, &next_); }

  void sleep_one_poll() {
    if (dwell_sleep) {
      dwell_sleep(poll_us);
      return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    advance(next_);
    if (!before(now, next_)) {
      next_ = now;
      advance(next_);
    }
    // A signal ends the sleep early, as it did the relative one: the stop it
    // may bring is seen at once.
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next_, nullptr);
  }

 private:
  static void advance(timespec& t) {
    t.tv_nsec += static_cast<long>(poll_us) * 1000;
    if (t.tv_nsec >= 1000000000L) {
      t.tv_nsec -= 1000000000L;
      ++t.tv_sec;
    }
  }
  static bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
  }

  timespec next_{};
};

bool consume_press() {
  bool pressed = flagserial.exchange(0) == 1;
  if (pressed) journal_press();
  return pressed;
}

// The toolkit's thread delivers the edges, the scanning thread polls a held
// press.
std::mutex filter_mutex;
SwitchFilter filter{steady_switch_clock()};

template <class Edge>
bool deliver(Edge edge) {
  bool counted;
  {
    std::lock_guard<std::mutex> lock(filter_mutex);
    filter.set_timing({switch_settings.hold_ms, switch_settings.debounce_ms});
    counted = edge(filter);
  }
  if (counted) check(nullptr, nullptr, nullptr);
  return counted;
}

void poll_held_press() {
  deliver([](SwitchFilter& f) { return f.poll(); });
}

bool press_at_next_poll(PollPace& pace) {
  pace.sleep_one_poll();
  poll_held_press();
  return consume_press();
}

bool press_being_held() {
  std::lock_guard<std::mutex> lock(filter_mutex);
  return filter.pressing();
}

}  // namespace

int check(void*, void*, void*) {
  trace("wait_time is : %d\n", wait_time);
  journal_switch_pressed();
  flagserial.store(1);
  return 0;
}

void switch_down(SwitchSource source) {
  deliver([&](SwitchFilter& f) { return f.down(source); });
}

void switch_up(SwitchSource source) {
  deliver([&](SwitchFilter& f) { return f.up(source); });
}

void switch_control_pressed(SwitchSource source) {
  deliver([&](SwitchFilter& f) { return f.control_pressed(source); });
}

void switch_control_released(SwitchSource source) {
  deliver([&](SwitchFilter& f) { return f.control_released(source); });
}

void switch_control_clicked(SwitchSource source) {
  deliver([&](SwitchFilter& f) { return f.control_clicked(source); });
}

void switch_lost() {
  deliver([](SwitchFilter& f) {
    f.release_all();
    return false;
  });
}

int waited_dwell_ms(int dwell_ms) { return dwell_ms / poll_ms * poll_ms; }

int check_for_user_input() {
  // The flag is not cleared when the wait begins: a press made while the item
  // was being spoken selects it at the first poll.
  int polls = waited_dwell_ms(wait_time) / poll_ms;
  PollPace pace;
  for (int i = 0; i < polls && !stop_requested(); ++i) {
    if (press_at_next_poll(pace)) return 1;
  }
  while (press_being_held() && !stop_requested()) {
    if (press_at_next_poll(pace)) return 1;
  }
  return 0;
}

void wait_for_press() {
  PollPace pace;
  while (!press_at_next_poll(pace) && !stop_requested()) {
  }
}

void set_dwell_sleep(std::function<void(unsigned)> sleep) { dwell_sleep = std::move(sleep); }

void set_switch_clock(SwitchClock* clock) {
  std::lock_guard<std::mutex> lock(filter_mutex);
  // Times taken on another clock mean nothing on this one.
  filter = SwitchFilter(clock ? *clock : steady_switch_clock());
}
