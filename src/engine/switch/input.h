// The one switch: the flag that a switch event raises and the dwell wait that
// consumes it.
#pragma once

#include <functional>

#include "engine/switch/filter.h"

// One press that counts: it is traced and raises the switch flag. It ignores
// its arguments (widget, event, user data) and returns FALSE so that the
// toolkit goes on handling the event.
int check(void* widget, void* event, void* data);

// The switch's edges as the window delivers them, on the toolkit's thread; a
// press that counts goes on to check(). See SwitchFilter for what counts.
void switch_down(SwitchSource source);
void switch_up(SwitchSource source);
void switch_control_pressed(SwitchSource source);
void switch_control_released(SwitchSource source);
void switch_control_clicked(SwitchSource source);
// The window lost the keyboard or the pointer: every switch is taken as up.
void switch_lost();

// The dwell that the wait below really spends for a `time` of `dwell_ms`: whole
// polls of 100 ms (1550 waits 1500).
int waited_dwell_ms(int dwell_ms);

// Waits one dwell time in polls of 100 ms; 1 when a press was seen (and
// consumed), 0 when the dwell ran out or a stop was requested. While a press
// is held toward the hold time the dwell does not run out: the press is for
// the item on offer.
int check_for_user_input();

// Waits, polling every 100 ms, until the next press or a stop request; used
// after the finished sentence has been spoken.
void wait_for_press();

// The sleep between polls, in microseconds. Tests replace it to script presses
// without spending real time; an empty function restores the real sleep.
void set_dwell_sleep(std::function<void(unsigned)> sleep);

// The clock on which holds and quiet times are measured; null restores the
// machine's monotonic clock. The switch starts afresh: all up, no quiet time.
void set_switch_clock(SwitchClock* clock);
