#include "engine/speech/runs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include "engine/system/notice.h"
#include "engine/system/working_directory.h"

namespace {

// A try ends one dwell poll before its item's dwell does, so that the next
// item need not wait for it.
constexpr Limit one_poll{100};
// The longest wait, past its limit, for a try that is being stopped.
constexpr Limit stopping_time{2000};

}  // namespace

SpeechRuns::~SpeechRuns() {
  std::unique_lock lock(try_mutex_);
  try_ended_.wait(lock, [this] { return !trying_; });
}

bool SpeechRuns::ran_in_time(const WorkingDirectory& dir, const Argv& argv, const Environment& environment,
                             Limit limit) {
  auto start = Clock::now();
  int status = dir.run(argv, limit, environment);
  return status != -1 || Clock::now() - start < limit;
}

void SpeechRuns::say_failing(const Argv& argv, Limit limit) {
  if (told_) return;
  told_ = true;
  std::array<char, 32> seconds{};
  std::snprintf(seconds.data(), seconds.size(), "%.1f", static_cast<double>(limit.count()) / 1000);
  give_board_notice("speech is failing: " + argv.front() + " did not end within " + seconds.data() +
                    " s; scanning goes on, and speech is tried again on every item");
}

// The previous item's try has normally ended by now; one that is still being
// stopped is waited for, so that whether speech works is known.
void SpeechRuns::wait_for_previous_try() {
  std::unique_lock lock(try_mutex_);
  if (trying_) try_ended_.wait_until(lock, try_deadline_ + stopping_time, [this] { return !trying_; });
}

void SpeechRuns::try_without_waiting(const WorkingDirectory& dir, const Argv& argv, const Environment& environment,
                                     Limit limit, Limit dwell) {
  Limit cut = std::min(limit, std::max(dwell - one_poll, one_poll));
  {
    std::lock_guard lock(try_mutex_);
    if (trying_) return;
    trying_ = true;
    try_deadline_ = Clock::now() + cut;
  }
  auto attempt = [this, &dir, argv, environment, cut] {
    if (ran_in_time(dir, argv, environment, cut)) failing_ = false;
    std::lock_guard lock(try_mutex_);
    trying_ = false;
    try_ended_.notify_all();
  };
  try {
    std::thread(attempt).detach();
  } catch (const std::system_error&) {
    std::lock_guard lock(try_mutex_);
    trying_ = false;
  }
}

void SpeechRuns::run(const WorkingDirectory& dir, const Argv& argv, const Environment& environment, Limit limit,
                     bool continues_item, Limit dwell) {
  if (continues_item) {
    if (!item_said_) return;
  } else {
    wait_for_previous_try();
  }
  if (failing_) {
    item_said_ = false;
    try_without_waiting(dir, argv, environment, limit, dwell);
    return;
  }
  item_said_ = ran_in_time(dir, argv, environment, limit);
  if (item_said_) return;
  failing_ = true;
  say_failing(argv, limit);
}
