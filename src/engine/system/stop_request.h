// The request that a board stop: the dwell wait, the wait after the finished
// sentence, the process runner and the scanning thread's loop all watch it,
// so that the scanning thread ends within one poll.
#pragma once

#include <atomic>

class StopRequest {
 public:
  StopRequest();
  ~StopRequest();
  StopRequest(const StopRequest&) = delete;
  StopRequest& operator=(const StopRequest&) = delete;

  // Asks everything that waits to give up. Safe in a signal handler.
  void request();
  bool requested() const { return stopping_.load(); }
  // Readable while a stop is requested: a wait that sleeps in poll() wakes at
  // once.
  int fd() const { return wakeup_; }
  // Withdraws the request once the scanning thread has ended, so that the
  // program's own ending can still run its clean-up.
  void clear();

 private:
  std::atomic<bool> stopping_{false};
  // Made with the board, so that a signal handler never has to make it.
  int wakeup_;
};
