/*
 * Pairs an atomic flag for code that checks between steps with a non-blocking eventfd for code
 * that sleeps in poll().
 */
#include "engine/system/stop_request.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

StopRequest::StopRequest() : wakeup_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StopRequest::~StopRequest() {
  if (wakeup_ >= 0) close(wakeup_);
}

void StopRequest::request() {
  // Set before the write, so that a waiter woken by the descriptor already finds the flag true.
  stopping_.store(true);
  std::uint64_t one = 1;
  if (wakeup_ >= 0) {
    ssize_t ignored = write(wakeup_, &one, sizeof one);
    (void)ignored;
  }
}

void StopRequest::clear() {
  stopping_.store(false);
  std::uint64_t count;
  if (wakeup_ >= 0) {
    // One read takes the whole count back to zero, however many requests were written; with none
    // it fails at once instead of blocking.
    ssize_t ignored = read(wakeup_, &count, sizeof count);
    (void)ignored;
  }
}
