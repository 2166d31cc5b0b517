#include "trace.h"

#include <cstdarg>
#include <cstdio>
#include <unistd.h>

void trace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(stdout);
}

void finish_process(int status) {
  // Log lines are on disk already; the log stream belongs to the scanning
  // thread and is not touched here.
  std::fflush(nullptr);
  _exit(status);
}
