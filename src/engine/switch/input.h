// The one switch: the flag that a switch event raises and the dwell wait that
// consumes it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "engine/switch/filter.h"

class Board;

// The switch's state on one board. The toolkit's thread delivers the edges,
// the scanning thread waits and polls a held press.
class SwitchInput {
 public:
  // An empty sleep is the real one; a null clock the machine's monotonic one.
  SwitchInput(std::function<void(unsigned)> sleep, SwitchClock* clock);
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

  // 1 = a switch press that no dwell wait has consumed yet. Several presses
  // before the next poll count as one.
  std::atomic<int> flagserial{0};

 private:
  friend struct SwitchInputAccess;
  std::function<void(unsigned)> dwell_sleep_;
  std::mutex filter_mutex_;
  SwitchFilter filter_;
  // Readable once a switch edge has come in since the scanning thread last
  // looked: a dwell with nothing to see sleeps through its polls on it and
  // wakes only at an edge, its end or a stop. -1 when it could not be made:
  // then every poll wakes.
  int edges_ = -1;
};

// One press that counts: it is traced and raises the switch flag. 0 (FALSE),
// so that an event handler that ends in it lets the toolkit go on handling
// the event.
int check(Board& board);

// The switch's edges as the window delivers them, on the toolkit's thread; a
// press that counts goes on to check(). See SwitchFilter for what counts.
void switch_down(Board& board, SwitchSource source);
void switch_up(Board& board, SwitchSource source);
void switch_control_pressed(Board& board, SwitchSource source);
void switch_control_released(Board& board, SwitchSource source);
void switch_control_clicked(Board& board, SwitchSource source);
// The window lost the keyboard or the pointer: every switch is taken as up.
void switch_lost(Board& board);

// The dwell that the wait below really spends for a `time` of `dwell_ms`: whole
// polls of 100 ms (1550 waits 1500).
int waited_dwell_ms(int dwell_ms);

// Waits one dwell time in polls of 100 ms; 1 when a press was seen (and
// consumed), 0 when the dwell ran out or a stop was requested. While a press
// is held toward the hold time the dwell does not run out: the press is for
// the item on offer.
int check_for_user_input(Board& board);
// The same with a dwell of `dwell_ms` instead of `time`'s.
int check_for_user_input(Board& board, int dwell_ms);

// Waits, polling every 100 ms, until the next press or a stop request; used
// after the finished sentence has been spoken.
void wait_for_press(Board& board);
