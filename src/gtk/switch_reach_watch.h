// Watches whether the switch's presses can reach the board window: its
// keyboard focus, whether it is shown, and the keys taken from the X server;
// what stands in the way is handed to the engine, which tells it.
#pragma once

#include <gtk/gtk.h>

#include "engine/switch/wiring.h"

// Before the board window is first shown: takes the keys and buttons of
// `wiring` (see switch_grab.h) and watches `window`, which takes the keyboard
// focus whenever it is mapped. The toolkit lock is held.
void watch_switch_reach(GtkWidget* window, const SwitchWiring& wiring);
// While the board rests the keys and buttons taken are given back (`paused`),
// and taken again when it wakes. The toolkit lock is held.
void pause_switch_grab(bool paused);
