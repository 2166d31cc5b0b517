// Turns the edges of the switch (down, up, a button's click) into the presses
// that count. A switch held down is one press however long it is held, so the
// key repeat of the X server never counts; a hold time and a quiet time after
// a press are applied here. Plain logic on an injected clock, so that every
// sequence can be tried without waiting.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

class SwitchClock {
 public:
  virtual ~SwitchClock() = default;
  virtual std::chrono::milliseconds now() = 0;
};

// The monotonic clock of the machine.
SwitchClock& steady_switch_clock();

enum class SwitchKind {
  key,      // a key of the keyboard (or of a switch box that acts as one)
  mouse,    // a mouse button pressed on the window or a field
  control,  // a board button under the pointer
};

struct SwitchSource {
  SwitchKind kind;
  unsigned id = 0;  // key code or mouse button
  bool operator==(const SwitchSource&) const = default;
};

struct SwitchTiming {
  int hold_ms = 0;
  int debounce_ms = 0;
};

class SwitchFilter {
 public:
  explicit SwitchFilter(SwitchClock& clock) : clock_(&clock) {}

  void set_timing(SwitchTiming timing) { timing_ = timing; }

  // Each returns true when a press counts at that moment.
  bool down(SwitchSource source);
  bool up(SwitchSource source);
  // A board button counts on its click, as a click; with a hold time its
  // going down and up are measured instead, and the click is not counted.
  bool control_pressed(SwitchSource source);
  bool control_released(SwitchSource source);
  bool control_clicked(SwitchSource source);
  // A press held toward the hold time counts once it reaches it.
  bool poll();

  // A press is being held toward the hold time: the scan waits for it.
  bool pressing() const { return held_press_.has_value(); }
  // The window lost the keyboard or the pointer: no release will come, so
  // every switch is taken as up (a press held toward the hold time is dropped).
  void release_all();

 private:
  struct Press {
    SwitchSource source;
    std::chrono::milliseconds since;
  };

  bool is_down(SwitchSource source) const;
  bool quiet(std::chrono::milliseconds now) const;
  bool count(SwitchSource source, std::chrono::milliseconds now);

  SwitchClock* clock_;
  SwitchTiming timing_;
  std::vector<SwitchSource> down_;
  std::optional<Press> held_press_;
  // The last press that counted: the quiet time runs from the moment it
  // counted, and again from its release.
  std::optional<Press> counted_;
  bool counted_still_down_ = false;
  std::optional<std::chrono::milliseconds> quiet_until_;
};
