/*
 * Turns an ending signal into stop requests. A watching thread takes the blocked signals one by
 * one, records the first and requests the stop of the run and of each registered board. Other code
 * either polls the recorded number or holds a StopRequest.
 */
#include "tools/sim/ending.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <vector>

namespace {

std::atomic<int> asked{0};

// The stops to request; the watch's thread requests them, never a handler.
struct Stops {
  std::mutex mutex;
  std::vector<StopRequest*> boards;
  StopRequest run;
};

Stops& stops() {
  static Stops s;
  return s;
}

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, s);
  return set;
}

void stop_everything(int signal) {
  Stops& s = stops();
  // The number is stored under the lock that registration takes, so a board is either in the list
  // here or sees the number when it registers.
  std::lock_guard lock(s.mutex);
  asked.store(signal);
  s.run.request();
  for (StopRequest* board : s.boards) board->request();
}

}  // namespace

SignalWatch::SignalWatch() {
  stops();
  sigset_t set = ending_signals();
  // Blocked before the thread starts, so that it inherits the mask and the signals wait for
  // sigtimedwait instead of ending the process.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  watcher_ = std::jthread([set](std::stop_token ended) {
    const timespec tenth{0, 100'000'000};
    while (!ended.stop_requested()) {
      int signal = sigtimedwait(&set, nullptr, &tenth);
      // A timeout returns -1; later signals do not replace the first.
      if (signal > 0 && asked.load() == 0) stop_everything(signal);
    }
  });
}

// The jthread asks its thread to stop and joins it.
SignalWatch::~SignalWatch() = default;

int ending_signal() { return asked.load(); }

void end_if_asked() {
  if (asked.load() != 0) throw RunEnded();
}

const StopRequest& run_stop() { return stops().run; }

StopOnSignal::StopOnSignal(StopRequest& stop) : stop_(stop) {
  Stops& s = stops();
  std::lock_guard lock(s.mutex);
  s.boards.push_back(&stop_);
  // Covers a signal that came before this board was registered.
  if (asked.load() != 0) stop_.request();
}

StopOnSignal::~StopOnSignal() {
  Stops& s = stops();
  std::lock_guard lock(s.mutex);
  s.boards.erase(std::find(s.boards.begin(), s.boards.end(), &stop_));
}
