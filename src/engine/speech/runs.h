// How the speech scripts are run. Each run is waited for, so that the dwell
// starts once the item has been said. A run stopped at its limit means that
// speech is failing (a sound server that hangs): the board says so once on
// standard error, and from then on tries each item's speech without waiting
// for it, so that the scan keeps the pace of its dwell. The first try that
// ends in time makes speech waited for again from the next item on.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/system/process_runner.h"

class WorkingDirectory;

class SpeechRuns {
 public:
  SpeechRuns() = default;
  // A try still running is waited for: it reports to this object.
  ~SpeechRuns();
  SpeechRuns(const SpeechRuns&) = delete;
  SpeechRuns& operator=(const SpeechRuns&) = delete;

  // `continues_item`: a further part of the item whose speech began with the
  // previous run (the letters of a group after the first). It is said only
  // when the item's earlier parts were waited for and said in time. A try
  // without waiting ends one poll before `dwell` does.
  // `environment`: the variables the run gets on top of the board's.
  void run(const WorkingDirectory& dir, const Argv& argv, const Environment& environment, Limit limit,
           bool continues_item, Limit dwell);

 private:
  using Clock = std::chrono::steady_clock;

  bool ran_in_time(const WorkingDirectory& dir, const Argv& argv, const Environment& environment, Limit limit);
  void say_failing(const Argv& argv, Limit limit);
  void wait_for_previous_try();
  void try_without_waiting(const WorkingDirectory& dir, const Argv& argv, const Environment& environment, Limit limit,
                           Limit dwell);

  // Set by the scanning thread when a run times out, cleared by a try that
  // ends in time.
  std::atomic<bool> failing_{false};
  bool told_ = false;
  // Whether the current item's speech so far was waited for and said in time.
  bool item_said_ = true;

  std::mutex try_mutex_;
  std::condition_variable try_ended_;
  bool trying_ = false;
  Clock::time_point try_deadline_;
};
