#include "engine/system/process_exit.h"

#include <cstdio>
#include <unistd.h>

void finish_process(int status) {
  // Log lines are on disk already; the log stream belongs to the scanning
  // thread and is not touched here.
  std::fflush(nullptr);
  _exit(status);
}
