#include "engine/scanning/trace_listener.h"

#include "engine/system/trace_lines.h"

void trace_event(const BoardEvent& event, const Tracer& trace) {
  switch (event.kind) {
    case BoardEventKind::scan_begins: trace.line(trace_line::stereo_left_at_start); break;
    case BoardEventKind::prefix_choice_begins: trace.line(trace_line::before_selection); break;
    case BoardEventKind::prefix_choice_ends: trace.line(trace_line::after_selection); break;
    case BoardEventKind::sound_to_right: trace.line(trace_line::stereo_right); break;
    case BoardEventKind::sound_to_left: trace.line(trace_line::stereo_left); break;
    default: break;
  }
}
