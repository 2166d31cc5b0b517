// How the board treats the person's switch and silence, from aac.conf: a
// minimum hold, a quiet time after a press, and a rest after silent cycles.
// Every setting is off by default; the one reader of aac.conf (conf_reader.h)
// reads them.
#pragma once

#include <string>

#include "engine/settings/setting_table.h"
#include "engine/switch/wiring.h"

struct SwitchSettings {
  // A press counts once the switch has been held this long; 0 = at once.
  int hold_ms = 0;
  // Presses within this time after a counted press (and its release) are
  // ignored; 0 = none.
  int debounce_ms = 0;
  // The board rests after this many whole cycles of the groups without a
  // press; 0 = never.
  int rest_cycles = 0;
  // The keys and buttons taken from the X server; none by default.
  SwitchWiring wiring;
};

// Limits of the settings.
inline constexpr int switch_time_limit_ms = highest_ms("hold");
static_assert(highest_ms("debounce") == switch_time_limit_ms, "hold and debounce are read alike");
inline constexpr int rest_cycles_limit = highest_whole("rest");
