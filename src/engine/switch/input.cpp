#include "engine/switch/input.h"

#include <ctime>
#include <mutex>

#include "engine/board/board.h"

struct SwitchInputAccess {
  static std::mutex& mutex(SwitchInput& in) { return in.filter_mutex_; }
  static SwitchFilter& filter(SwitchInput& in) { return in.filter_; }
  static const std::function<void(unsigned)>& sleep(SwitchInput& in) { return in.dwell_sleep_; }
};

namespace {

constexpr int poll_ms = 100;
constexpr unsigned poll_us = poll_ms * 1000;

// The polls of one wait keep a steady 100 ms pace from its start: a poll
// that wakes late (the timer's slack, a busy machine) shortens the next
// sleep instead of adding its delay to every later poll, so that ten polls
// take a second, not a second and ten wake-up delays. A poll already a step
// behind (a stopped or starved process) sleeps a whole step from now.
class PollPace {
 public:
  // `dwell_sleep`: the board's sleep between polls; empty, the real one.
  explicit PollPace(const std::function<void(unsigned)>& dwell_sleep) : dwell_sleep_(dwell_sleep) {
    clock_gettime(CLOCK_MONOTONIC, &next_);
  }

  void sleep_one_poll() {
    if (dwell_sleep_) {
      dwell_sleep_(poll_us);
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

  const std::function<void(unsigned)>& dwell_sleep_;
  timespec next_{};
};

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

bool press_at_next_poll(Board& board, PollPace& pace) {
  pace.sleep_one_poll();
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

int waited_dwell_ms(int dwell_ms) { return dwell_ms / poll_ms * poll_ms; }

int check_for_user_input(Board& board) { return check_for_user_input(board, board.config.wait_time); }

int check_for_user_input(Board& board, int dwell_ms) {
  // The flag is not cleared when the wait begins: a press made while the item
  // was being spoken selects it at the first poll.
  int polls = waited_dwell_ms(dwell_ms) / poll_ms;
  PollPace pace(SwitchInputAccess::sleep(board.input));
  for (int i = 0; i < polls && !board.stop.requested(); ++i) {
    if (press_at_next_poll(board, pace)) return 1;
  }
  while (press_being_held(board) && !board.stop.requested()) {
    if (press_at_next_poll(board, pace)) return 1;
  }
  return 0;
}

void wait_for_press(Board& board) {
  PollPace pace(SwitchInputAccess::sleep(board.input));
  while (!press_at_next_poll(board, pace) && !board.stop.requested()) {
  }
}
