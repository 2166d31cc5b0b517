#include "engine/switch/filter.h"

#include <algorithm>

using std::chrono::milliseconds;

namespace {

class SteadySwitchClock final : public SwitchClock {
 public:
  milliseconds now() override {
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }
};

}  // namespace

SwitchClock& steady_switch_clock() {
  static SteadySwitchClock clock;
  return clock;
}

bool SwitchFilter::is_down(SwitchSource source) const {
  return std::find(down_.begin(), down_.end(), source) != down_.end();
}

bool SwitchFilter::quiet(milliseconds now) const { return quiet_until_ && now < *quiet_until_; }

bool SwitchFilter::count(SwitchSource source, milliseconds now) {
  counted_ = Press{source, now};
  counted_still_down_ = is_down(source);
  quiet_until_.reset();
  if (timing_.debounce_ms > 0) quiet_until_ = now + milliseconds(timing_.debounce_ms);
  return true;
}

bool SwitchFilter::down(SwitchSource source) {
  // The key repeat sends more presses of a key that is still down.
  if (is_down(source)) return false;
  down_.push_back(source);
  milliseconds now = clock_->now();
  if (quiet(now)) return false;
  if (timing_.hold_ms == 0) return count(source, now);
  // A second switch going down while one is held adds nothing to that press.
  if (!held_press_) held_press_ = Press{source, now};
  return false;
}

bool SwitchFilter::up(SwitchSource source) {
  auto it = std::find(down_.begin(), down_.end(), source);
  if (it == down_.end()) return false;
  down_.erase(it);
  milliseconds now = clock_->now();
  if (counted_ && counted_still_down_ && counted_->source == source) {
    counted_still_down_ = false;
    // A switch also bounces when it is let go.
    if (timing_.debounce_ms > 0) quiet_until_ = now + milliseconds(timing_.debounce_ms);
  }
  if (!held_press_ || !(held_press_->source == source)) return false;
  bool long_enough = now - held_press_->since >= milliseconds(timing_.hold_ms);
  held_press_.reset();
  // Let go before a poll saw it reach the hold time: it still counts, and its
  // quiet time runs from now.
  return long_enough && count(source, now);
}

bool SwitchFilter::control_pressed(SwitchSource source) { return timing_.hold_ms > 0 && down(source); }

bool SwitchFilter::control_released(SwitchSource source) { return timing_.hold_ms > 0 && up(source); }

bool SwitchFilter::control_clicked(SwitchSource source) {
  if (timing_.hold_ms > 0) return false;
  bool counted = down(source);
  up(source);
  return counted;
}

bool SwitchFilter::poll() {
  if (!held_press_) return false;
  milliseconds now = clock_->now();
  if (now - held_press_->since < milliseconds(timing_.hold_ms)) return false;
  SwitchSource source = held_press_->source;
  held_press_.reset();
  return count(source, now);
}

void SwitchFilter::release_all() {
  held_press_.reset();
  while (!down_.empty()) up(down_.back());
}
