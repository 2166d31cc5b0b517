#include "engine/system/stop_request.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

std::atomic<bool> stopping{false};

// Made before main, so that a signal handler never has to make it.
const int wakeup = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

}  // namespace

void request_stop() {
  stopping.store(true);
  std::uint64_t one = 1;
  if (wakeup >= 0) {
    ssize_t ignored = write(wakeup, &one, sizeof one);
    (void)ignored;
  }
}

bool stop_requested() { return stopping.load(); }

int stop_fd() { return wakeup; }

void clear_stop_request() {
  stopping.store(false);
  std::uint64_t count;
  if (wakeup >= 0) {
    ssize_t ignored = read(wakeup, &count, sizeof count);
    (void)ignored;
  }
}
