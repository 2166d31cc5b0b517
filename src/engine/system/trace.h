// Trace lines. They belong to no file format, but callers and tests read
// them, so each line leaves at once, through the one sink that the board was
// given: the program's is standard output.
#pragma once

#include <functional>
#include <string>
#include <string_view>

using TraceSink = std::function<void(const std::string& text)>;

class Tracer {
 public:
  // An empty sink writes to standard output and flushes it.
  explicit Tracer(TraceSink sink = {}) : sink_(std::move(sink)) {}
  [[gnu::format(printf, 2, 3)]] void operator()(const char* format, ...) const;
  // One line as trace_lines.h makes it.
  void line(std::string_view text) const;

 private:
  TraceSink sink_;
};
