/*
 * Counts finished sentences atomically and lets whichever thread gets the lock print an estimate
 * from the average rate, at most once every three seconds.
 */
#include "tools/sim/run_progress.h"

#include <algorithm>
#include <cstdio>

RunProgress::RunProgress(std::size_t sentences, bool quiet) : all_(sentences), quiet_(quiet) {}

void RunProgress::sentence_done() {
  std::size_t done = ++done_;
  if (quiet_) return;
  Clock::time_point now = Clock::now();
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock || now < next_ || done >= all_) return;
  next_ = now + std::chrono::seconds(3);
  double taken = std::chrono::duration<double>(now - begun_).count();
  // With 50 of 200 sentences done in 10 s, 10 / 50 * 150 gives 30 s.
  double left = taken / static_cast<double>(done) * static_cast<double>(all_ - done);
  std::fprintf(stderr, "kivo-sim: %zu of %zu sentences, about %.0f s left\n", done, all_, std::max(1.0, left));
}
