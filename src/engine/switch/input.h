// The one switch: the flag that a switch event raises and the dwell wait that
// consumes it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "engine/switch/filter.h"
#include "engine/switch/reach.h"
#include "engine/switch/settings.h"

class StopRequest;

// What the switch input is given when it is made.
struct SwitchInputParts {
  // A wait ends early at a stop.
  const StopRequest& stop;
  // The hold and debounce, read at every edge; the dwell time in ms.
  const SwitchSettings& settings;
  const int& dwell_ms;
  // A press counted (on any thread; the board traces it), and a dwell wait
  // took it.
  std::function<void()> counted;
  std::function<void()> taken;
  // At each poll of a wait, before a press is taken: what is due of the
  // switch's reach is told (see SwitchReach).
  std::function<void()> tell_reach;
};

// The switch's state on one board. The toolkit's thread delivers the edges,
// the scanning thread waits and polls a held press.
class SwitchInput {
 public:
  // An empty sleep is the real one; a null clock the machine's monotonic one.
  SwitchInput(SwitchInputParts parts, std::function<void(unsigned)> sleep, SwitchClock* clock);
  ~SwitchInput();
  SwitchInput(const SwitchInput&) = delete;
  SwitchInput& operator=(const SwitchInput&) = delete;

  // The sleep between polls, in microseconds. Tests replace it to script
  // presses without spending real time; an empty function restores the real
  // sleep.
  void set_dwell_sleep(std::function<void(unsigned)> sleep) { dwell_sleep_ = std::move(sleep); }
  // The clock on which holds and quiet times are measured; null restores the
  // machine's monotonic clock. The switch starts afresh: all up, no quiet
  // time.
  void set_clock(SwitchClock* clock);

  // One press that counts: it is told and raised for the next poll. 0
  // (FALSE), so that an event handler that ends in it lets the toolkit go on
  // handling the event.
  int press();

  // The switch's edges as the window delivers them, on the toolkit's thread;
  // a press that counts goes on to press(). See SwitchFilter for what counts.
  void down(SwitchSource source);
  void up(SwitchSource source);
  void control_pressed(SwitchSource source);
  void control_released(SwitchSource source);
  void control_clicked(SwitchSource source);
  // The window lost the keyboard or the pointer: every switch is taken as up.
  void lost();
  // What stands in the way of the switch from now on, seen by the toolkit;
  // the scanning thread tells it within its next poll.
  void reach_changed(SwitchBlock block);
  // Whether presses can reach the board, and what has been told of it.
  SwitchReach& reach() { return reach_; }

  // Waits one dwell in polls of 100 ms; true when a press was seen (and
  // taken), false when the dwell ran out or a stop was requested. While a
  // press is held toward the hold time the dwell does not run out: the press
  // is for the item on offer.
  bool wait_one_dwell(int dwell_ms);
  // The same with the dwell time.
  bool wait_one_dwell() { return wait_one_dwell(parts_.dwell_ms); }
  // Waits, polling every 100 ms, until the next press or a stop request; used
  // after the finished sentence has been spoken.
  void wait_for_press();

  // Whether a press that counts waits for a poll to take it.
  bool press_waiting() const { return press_waiting_.load() != 0; }

 private:
  class PollPace;
  template <class Edge>
  bool deliver(Edge edge);
  void poll_held_press();
  bool take_press();
  bool press_at_next_poll(PollPace& pace);
  bool press_being_held();
  int sleep_through_quiet_polls(PollPace& pace, int polls);
  void tell_of_edge();
  void forget_edges();

  SwitchInputParts parts_;
  // 1 = a switch press that no dwell wait has taken yet. Several presses
  // before the next poll count as one.
  std::atomic<int> press_waiting_{0};
  SwitchReach reach_;
  std::function<void(unsigned)> dwell_sleep_;
  std::mutex filter_mutex_;
  SwitchFilter filter_;
  // Readable once a switch edge has come in since the scanning thread last
  // looked: a dwell with nothing to see sleeps through its polls on it and
  // wakes only at an edge, its end or a stop. -1 when it could not be made:
  // then every poll wakes.
  int edges_ = -1;
};

// The dwell that a wait really spends for a `time` of `dwell_ms`: whole polls
// of 100 ms (1550 waits 1500).
int waited_dwell_ms(int dwell_ms);
