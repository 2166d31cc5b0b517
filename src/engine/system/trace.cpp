/*
 * Formats printf-style text in two passes, one to measure and one to write, then passes it to the
 * sink or flushes it to standard output.
 */
#include "engine/system/trace.h"

#include <cstdarg>
#include <cstdio>

void Tracer::operator()(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_list again;
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(size > 0 ? static_cast<std::size_t>(size) + 1 : 1, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.pop_back();
  line(text);
}

void Tracer::line(std::string_view text) const {
  if (sink_) {
    sink_(std::string(text));
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
