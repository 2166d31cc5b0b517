#include "engine/switch/input.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/system/stop_request.h"

namespace {

constexpr int poll_ms = 100;
constexpr unsigned poll_us = poll_ms * 1000;

}  // namespace

// The polls of one wait keep a steady 100 ms pace from its start: a poll
// that wakes late (the timer's slack, a busy machine) shortens the next
// sleep instead of adding its delay to every later poll, so that ten polls
// take a second, not a second and ten wake-up delays. A poll already a step
// behind (a stopped or starved process) sleeps a whole step from now.
class SwitchInput::PollPace {
 public:
  // `dwell_sleep`: the board's sleep between polls; empty, the real one.
  explicit PollPace(const std::function<void(unsigned)>& dwell_sleep) : dwell_sleep_(dwell_sleep) {
    clock_gettime(CLOCK_MONOTONIC, &next_);
  }

  // Sleeps through up to `polls` of the coming polls at once, waking early
  // only when `fds` become readable (a switch edge, a stop); the number of
  // polls whose moment has passed. The polls keep their moments, so the poll
  // after them sees a press exactly when it would have been seen. None with
  // the board's own sleep (tests count its polls).
  int sleep_through(int polls, std::vector<pollfd> fds) {
    if (dwell_sleep_ || polls <= 0) return 0;
    timespec until = next_;
    for (int i = 0; i < polls; ++i) advance(until);
    int ready;
    do {
      ready = poll(fds.data(), fds.size(), ms_until(until));
    } while (ready < 0 && errno == EINTR);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    int passed = 0;
    for (timespec t = next_; passed < polls; ++passed) {
      advance(t);
      if (before(now, t)) break;
      next_ = t;
    }
    return passed;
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
  // Rounded up, so that the sleep never ends before the moment.
  static int ms_until(const timespec& t) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long ns = (static_cast<long long>(t.tv_sec) - now.tv_sec) * 1000000000LL + (t.tv_nsec - now.tv_nsec);
    return static_cast<int>(std::max<long long>((ns + 999999) / 1000000, 0));
  }

  const std::function<void(unsigned)>& dwell_sleep_;
  timespec next_{};
};

void SwitchInput::tell_of_edge() {
  if (edges_ < 0) return;
  std::uint64_t one = 1;
  ssize_t ignored = write(edges_, &one, sizeof one);
  (void)ignored;
}

void SwitchInput::forget_edges() {
  std::uint64_t count;
  if (edges_ >= 0) {
    ssize_t ignored = read(edges_, &count, sizeof count);
    (void)ignored;
  }
}

bool SwitchInput::take_press() {
  bool pressed = press_waiting_.exchange(0) == 1;
  if (pressed && parts_.taken) parts_.taken();
  return pressed;
}

template <class Edge>
bool SwitchInput::deliver(Edge edge) {
  bool counted;
  {
    std::lock_guard<std::mutex> lock(filter_mutex_);
    filter_.set_timing({parts_.settings.hold_ms, parts_.settings.debounce_ms});
    counted = edge(filter_);
  }
  if (counted) {
    press();
  } else {
    tell_of_edge();
  }
  return counted;
}

void SwitchInput::poll_held_press() {
  deliver([](SwitchFilter& f) { return f.poll(); });
}

bool SwitchInput::press_at_next_poll(PollPace& pace) {
  pace.sleep_one_poll();
  poll_held_press();
  // Before the press is taken: the sentence field has its text back before
  // the press can change it.
  if (reach_.due() && parts_.tell_reach) parts_.tell_reach();
  return take_press();
}

bool SwitchInput::press_being_held() {
  std::lock_guard<std::mutex> lock(filter_mutex_);
  return filter_.pressing();
}

// Sleeps through the polls that can see nothing: no press waiting to be
// taken, none held toward the hold time, no stop. Any edge or a stop wakes
// it. The number of polls slept through, at most `polls`.
int SwitchInput::sleep_through_quiet_polls(PollPace& pace, int polls) {
  if (edges_ < 0 || polls <= 0) return 0;
  // Forgotten before looking, so that an edge after the look wakes the sleep.
  forget_edges();
  if (press_waiting_.load() != 0 || press_being_held() || parts_.stop.requested() || reach_.due()) return 0;
  std::vector<pollfd> fds = {{edges_, POLLIN, 0}};
  if (parts_.stop.fd() >= 0) fds.push_back({parts_.stop.fd(), POLLIN, 0});
  return pace.sleep_through(polls, std::move(fds));
}

SwitchInput::SwitchInput(SwitchInputParts parts, std::function<void(unsigned)> sleep, SwitchClock* clock)
    : parts_(std::move(parts)),
      dwell_sleep_(std::move(sleep)),
      filter_(clock ? *clock : steady_switch_clock()),
      edges_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SwitchInput::~SwitchInput() {
  if (edges_ >= 0) close(edges_);
}

void SwitchInput::set_clock(SwitchClock* clock) {
  std::lock_guard<std::mutex> lock(filter_mutex_);
  // Times taken on another clock mean nothing on this one.
  filter_ = SwitchFilter(clock ? *clock : steady_switch_clock());
}

int SwitchInput::press() {
  if (parts_.counted) parts_.counted();
  press_waiting_.store(1);
  tell_of_edge();
  return 0;
}

void SwitchInput::down(SwitchSource source) {
  // Heard before the press is raised, so that the scanning thread sees both.
  reach_.heard();
  deliver([&](SwitchFilter& f) { return f.down(source); });
}

void SwitchInput::up(SwitchSource source) {
  deliver([&](SwitchFilter& f) { return f.up(source); });
}

void SwitchInput::control_pressed(SwitchSource source) {
  reach_.heard();
  deliver([&](SwitchFilter& f) { return f.control_pressed(source); });
}

void SwitchInput::control_released(SwitchSource source) {
  deliver([&](SwitchFilter& f) { return f.control_released(source); });
}

void SwitchInput::control_clicked(SwitchSource source) {
  deliver([&](SwitchFilter& f) { return f.control_clicked(source); });
}

void SwitchInput::reach_changed(SwitchBlock block) {
  reach_.set_block(block);
  tell_of_edge();
}

void SwitchInput::lost() {
  deliver([](SwitchFilter& f) {
    f.release_all();
    return false;
  });
}

int waited_dwell_ms(int dwell_ms) { return dwell_ms / poll_ms * poll_ms; }

bool SwitchInput::wait_one_dwell(int dwell_ms) {
  // The flag is not cleared when the wait begins: a press made while the item
  // was being spoken selects it at the first poll.
  int polls = waited_dwell_ms(dwell_ms) / poll_ms;
  PollPace pace(dwell_sleep_);
  for (int i = 0; i < polls && !parts_.stop.requested(); ++i) {
    // The last poll of the dwell is always made: it ends the wait.
    i += sleep_through_quiet_polls(pace, polls - 1 - i);
    if (parts_.stop.requested()) break;
    if (press_at_next_poll(pace)) return true;
  }
  while (press_being_held() && !parts_.stop.requested()) {
    if (press_at_next_poll(pace)) return true;
  }
  return false;
}

void SwitchInput::wait_for_press() {
  // A minute of polls at a time at most: the sleep's end is worked out in
  // whole milliseconds.
  constexpr int longest_sleep_polls = 600;
  PollPace pace(dwell_sleep_);
  do {
    sleep_through_quiet_polls(pace, longest_sleep_polls);
    if (parts_.stop.requested()) break;
  } while (!press_at_next_poll(pace) && !parts_.stop.requested());
}
