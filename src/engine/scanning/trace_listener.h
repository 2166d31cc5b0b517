// The board's trace lines on standard output, as the events of the scan
// call for them.
#pragma once

#include "engine/scanning/board_events.h"
#include "engine/system/trace.h"

// Writes the trace line that `event` calls for, if any, to `trace`.
void trace_event(const BoardEvent& event, const Tracer& trace);
