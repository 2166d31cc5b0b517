#include "engine/switch_input.h"

#include <atomic>
#include <unistd.h>

#include "engine/config.h"
#include "engine/stop_request.h"
#include "engine/trace.h"

namespace {

constexpr unsigned poll_us = 100000;

// 1 = a switch press that no dwell wait has consumed yet. Several presses
// before the next poll count as one.
std::atomic<int> flagserial{0};

std::function<void(unsigned)> dwell_sleep;

void sleep_one_poll() {
  if (dwell_sleep) {
    dwell_sleep(poll_us);
  } else {
    usleep(poll_us);
  }
}

bool consume_press() { return flagserial.exchange(0) == 1; }

}  // namespace

int check(void*, void*, void*) {
  trace("wait_time is : %d\n", wait_time);
  flagserial.store(1);
  return 0;
}

int check_for_user_input() {
  // The flag is not cleared when the wait begins: a press made while the item
  // was being spoken selects it at the first poll.
  int polls = wait_time / 100;
  for (int i = 0; i < polls && !stop_requested(); ++i) {
    sleep_one_poll();
    if (consume_press()) return 1;
  }
  return 0;
}

void wait_for_press() {
  do {
    sleep_one_poll();
  } while (!consume_press() && !stop_requested());
}

void set_dwell_sleep(std::function<void(unsigned)> sleep) { dwell_sleep = std::move(sleep); }
