#include "tools/sim/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

unsigned usable_cores() {
  // The machine's count alone would start threads for cores the process is
  // not allowed to use, and they would only wait for one another.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
  return std::max(1u, std::thread::hardware_concurrency());
}
