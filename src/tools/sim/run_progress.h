// What a long run says on standard error while it goes on: the sentences
// done of all and the time left, every few seconds once it has taken more
// than two, so that a big corpus is not mistaken for a hung program.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>

class RunProgress {
 public:
  // `sentences`: how many the whole run writes (a corpus written twice
  // counts twice).
  RunProgress(std::size_t sentences, bool quiet);
  // One more sentence written; from any thread.
  void sentence_done();

 private:
  using Clock = std::chrono::steady_clock;

  std::size_t all_;
  bool quiet_;
  Clock::time_point begun_ = Clock::now();
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
  Clock::time_point next_ = begun_ + std::chrono::seconds(2);
};
