// The one switch: the flag that a switch event raises and the dwell wait that
// consumes it.
#pragma once

#include <functional>

// Switch event handler, connected to every switch signal of the board. It
// ignores its arguments (widget, event, user data) and returns FALSE so that
// the toolkit goes on handling the event.
int check(void* widget, void* event, void* data);

// Waits one dwell time in polls of 100 ms; 1 when a press was seen (and
// consumed), 0 when the dwell ran out or a stop was requested.
int check_for_user_input();

// Waits, polling every 100 ms, until the next press or a stop request; used
// after the finished sentence has been spoken.
void wait_for_press();

// The sleep between polls, in microseconds. Tests replace it to script presses
// without spending real time; an empty function restores the real sleep.
void set_dwell_sleep(std::function<void(unsigned)> sleep);
