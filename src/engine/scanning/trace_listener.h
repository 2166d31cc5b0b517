// The board's trace lines on standard output, as the events of the scan and
// the switch call for them.
#pragma once

#include "engine/scanning/board_events.h"
#include "engine/system/trace.h"

class TraceListener {
 public:
  // `dwell_ms`: the dwell in force, which a press's line names.
  TraceListener(const Tracer& trace, const int& dwell_ms) : trace_(&trace), dwell_ms_(&dwell_ms) {}
  // Writes the line that `event` calls for, if any.
  void operator()(const BoardEvent& event) const;

 private:
  const Tracer* trace_;
  const int* dwell_ms_;
};
