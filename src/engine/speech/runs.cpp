#include "engine/speech/runs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/config/config.h"

namespace {

using Clock = std::chrono::steady_clock;

// A try ends one dwell poll before its item's dwell does, so that the next
// item need not wait for it.
constexpr Limit one_poll{100};
// The longest wait, past its limit, for a try that is being stopped.
constexpr Limit stopping_time{2000};

// Set by the scanning thread when a run times out, cleared by a try that
// ends in time.
std::atomic<bool> failing{false};
bool told = false;
// Whether the current item's speech so far was waited for and said in time.
bool item_said = true;

std::mutex try_mutex;
std::condition_variable try_ended;
bool trying = false;
Clock::time_point try_deadline;

bool ran_in_time(const Argv& argv, Limit limit) {
  auto start = Clock::now();
  int status = processes().run(argv, limit);
  return status != -1 || Clock::now() - start < limit;
}

void say_failing(const Argv& argv, Limit limit) {
  if (told) return;
  told = true;
  std::fprintf(stderr,
               "kivo: speech is failing: %s did not end within %.1f s; scanning goes on, and speech is tried again "
               "on every item\n",
               argv.front().c_str(), static_cast<double>(limit.count()) / 1000);
}

// The previous item's try has normally ended by now; one that is still being
// stopped is waited for, so that whether speech works is known.
void wait_for_previous_try() {
  std::unique_lock lock(try_mutex);
  if (trying) try_ended.wait_until(lock, try_deadline + stopping_time, [] { return !trying; });
}

void try_without_waiting(const Argv& argv, Limit limit) {
  Limit cut = std::min(limit, std::max(Limit{wait_time} - one_poll, one_poll));
  {
    std::lock_guard lock(try_mutex);
    if (trying) return;
    trying = true;
    try_deadline = Clock::now() + cut;
  }
  auto attempt = [argv, cut] {
    if (ran_in_time(argv, cut)) failing = false;
    std::lock_guard lock(try_mutex);
    trying = false;
    try_ended.notify_all();
  };
  try {
    std::thread(attempt).detach();
  } catch (const std::system_error&) {
    std::lock_guard lock(try_mutex);
    trying = false;
  }
}

}  // namespace

void run_speech(const Argv& argv, Limit limit, bool continues_item) {
  if (continues_item) {
    if (!item_said) return;
  } else {
    wait_for_previous_try();
  }
  if (failing) {
    item_said = false;
    try_without_waiting(argv, limit);
    return;
  }
  item_said = ran_in_time(argv, limit);
  if (item_said) return;
  failing = true;
  say_failing(argv, limit);
}

void reset_speech_runs() {
  wait_for_previous_try();
  failing = false;
  told = false;
  item_said = true;
}
