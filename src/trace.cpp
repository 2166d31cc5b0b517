#include "trace.h"

#include <cstdarg>
#include <cstdio>
#include <unistd.h>

#include "usage_log.h"

void trace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(stdout);
}

void finish_process(int status) {
  flush_log();
  std::fflush(nullptr);
  _exit(status);
}
