#include "engine/switch/input.h"

#include <atomic>
#include <mutex>
#include <unistd.h>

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

void sleep_one_poll() {
  if (dwell_sleep) {
    dwell_sleep(poll_us);
  } else {
    usleep(poll_us);
  }
}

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

bool press_at_next_poll() {
  sleep_one_poll();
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
  for (int i = 0; i < polls && !stop_requested(); ++i) {
    if (press_at_next_poll()) return 1;
  }
  while (press_being_held() && !stop_requested()) {
    if (press_at_next_poll()) return 1;
  }
  return 0;
}

void wait_for_press() {
  while (!press_at_next_poll() && !stop_requested()) {
  }
}

void set_dwell_sleep(std::function<void(unsigned)> sleep) { dwell_sleep = std::move(sleep); }

void set_switch_clock(SwitchClock* clock) {
  std::lock_guard<std::mutex> lock(filter_mutex);
  // Times taken on another clock mean nothing on this one.
  filter = SwitchFilter(clock ? *clock : steady_switch_clock());
}
