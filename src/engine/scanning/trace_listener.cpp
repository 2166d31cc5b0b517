/*
 * Writes a fixed trace line for each kind of event listed here and nothing for the rest.
 */
#include "engine/scanning/trace_listener.h"

#include "engine/system/trace_lines.h"

void TraceListener::operator()(const BoardEvent& event) const {
  switch (event.kind) {
    // The dwell is read through the pointer at each press, so a later change shows; the number
    // must outlive the listener.
    case BoardEventKind::pressed: trace_->line(trace_line::press(*dwell_ms_)); break;
    case BoardEventKind::scan_begins: trace_->line(trace_line::stereo_left_at_start); break;
    case BoardEventKind::prefix_choice_begins: trace_->line(trace_line::before_selection); break;
    case BoardEventKind::prefix_choice_ends: trace_->line(trace_line::after_selection); break;
    case BoardEventKind::sound_to_right: trace_->line(trace_line::stereo_right); break;
    case BoardEventKind::sound_to_left: trace_->line(trace_line::stereo_left); break;
    default: break;
  }
}
