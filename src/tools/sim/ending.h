// How a run ends early: SIGINT, SIGTERM or SIGHUP ask it to, and every
// simulated board, every outside program and every thread gives up, so that
// the run's temporary folders are removed as the stack unwinds and the
// program exits with 128 + the signal's number.
#pragma once

#include <stdexcept>
#include <thread>

#include "engine/system/stop_request.h"

// Watches for the signals for as long as it lives. Made first in main, before
// any other thread, which all inherit the blocked signals (the programs they
// start do not: the process runner unblocks them).
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  // Looks every tenth of a second whether the watch has ended, so that it
  // needs no signal of its own to be woken.
  std::jthread watcher_;
};

// The signal that asked the run to end; 0 while none has.
int ending_signal();

// Thrown where the run notices that it was asked to end.
struct RunEnded : std::runtime_error {
  RunEnded() : std::runtime_error("ended by a signal") {}
};
// Throws RunEnded once a signal has asked the run to end.
void end_if_asked();

// Requested when a signal asks the run to end: for the outside programs that
// belong to no board.
const StopRequest& run_stop();

// While it lives, a signal requests `stop` too (a simulated board's).
class StopOnSignal {
 public:
  explicit StopOnSignal(StopRequest& stop);
  ~StopOnSignal();
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

 private:
  StopRequest& stop_;
};
