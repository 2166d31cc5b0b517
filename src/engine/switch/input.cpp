#include "engine/switch/input.h"

#include <unistd.h>

#include "engine/board/board.h"

struct SwitchInputAccess {
  static std::mutex& mutex(SwitchInput& in) { return in.filter_mutex_; }
  static SwitchFilter& filter(SwitchInput& in) { return in.filter_; }
  static const std::function<void(unsigned)>& sleep(SwitchInput& in) { return in.dwell_sleep_; }
};

namespace {

constexpr unsigned poll_us = 100000;

void sleep_one_poll(SwitchInput& in) {
  if (const auto& sleep = SwitchInputAccess::sleep(in)) {
    sleep(poll_us);
  } else {
    usleep(poll_us);
  }
}

bool consume_press(Board& board) {
  bool pressed = board.input.flagserial.exchange(0) == 1;
  if (pressed) journal_press(board);
  return pressed;
}

template <class Edge>
bool deliver(Board& board, Edge edge) {
  bool counted;
  {
    std::lock_guard<std::mutex> lock(SwitchInputAccess::mutex(board.input));
    SwitchFilter& filter = SwitchInputAccess::filter(board.input);
    const SwitchSettings& settings = board.config.switch_settings;
    filter.set_timing({settings.hold_ms, settings.debounce_ms});
    counted = edge(filter);
  }
  if (counted) check(board);
  return counted;
}

void poll_held_press(Board& board) {
  deliver(board, [](SwitchFilter& f) { return f.poll(); });
}

bool press_at_next_poll(Board& board) {
  sleep_one_poll(board.input);
  poll_held_press(board);
  return consume_press(board);
}

bool press_being_held(Board& board) {
  std::lock_guard<std::mutex> lock(SwitchInputAccess::mutex(board.input));
  return SwitchInputAccess::filter(board.input).pressing();
}

}  // namespace

SwitchInput::SwitchInput(std::function<void(unsigned)> sleep, SwitchClock* clock)
    : dwell_sleep_(std::move(sleep)), filter_(clock ? *clock : steady_switch_clock()) {}

void SwitchInput::set_clock(SwitchClock* clock) {
  std::lock_guard<std::mutex> lock(filter_mutex_);
  // Times taken on another clock mean nothing on this one.
  filter_ = SwitchFilter(clock ? *clock : steady_switch_clock());
}

int check(Board& board) {
  board.trace("wait_time is : %d\n", board.config.wait_time);
  journal_switch_pressed(board);
  board.input.flagserial.store(1);
  return 0;
}

void switch_down(Board& board, SwitchSource source) {
  deliver(board, [&](SwitchFilter& f) { return f.down(source); });
}

void switch_up(Board& board, SwitchSource source) {
  deliver(board, [&](SwitchFilter& f) { return f.up(source); });
}

void switch_control_pressed(Board& board, SwitchSource source) {
  deliver(board, [&](SwitchFilter& f) { return f.control_pressed(source); });
}

void switch_control_released(Board& board, SwitchSource source) {
  deliver(board, [&](SwitchFilter& f) { return f.control_released(source); });
}

void switch_control_clicked(Board& board, SwitchSource source) {
  deliver(board, [&](SwitchFilter& f) { return f.control_clicked(source); });
}

void switch_lost(Board& board) {
  deliver(board, [](SwitchFilter& f) {
    f.release_all();
    return false;
  });
}

int check_for_user_input(Board& board) {
  // The flag is not cleared when the wait begins: a press made while the item
  // was being spoken selects it at the first poll.
  int polls = board.config.wait_time / 100;
  for (int i = 0; i < polls && !board.stop.requested(); ++i) {
    if (press_at_next_poll(board)) return 1;
  }
  while (press_being_held(board) && !board.stop.requested()) {
    if (press_at_next_poll(board)) return 1;
  }
  return 0;
}

void wait_for_press(Board& board) {
  while (!press_at_next_poll(board) && !board.stop.requested()) {
  }
}
