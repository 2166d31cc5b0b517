// The switch's keys and buttons taken from the X server (switch_keys and
// switch_buttons in aac.conf): a passive grab on the root window, so that
// their presses reach the board whatever window is in front, and no other
// key or button is taken.
#pragma once

#include "engine/switch/wiring.h"

struct SwitchGrab {
  // Some key or button was taken.
  bool taken = false;
  // Another program holds one of them: its presses cannot reach the board.
  bool held_by_another = false;
};

// Takes every key and button of `wiring`, each with the variants of the lock
// keys (NumLock, CapsLock) so that a lit lock changes nothing, and delivers
// their presses to the running board. One that another program holds, or
// that this keyboard lacks, is said on standard error and left out. The
// toolkit lock is held.
SwitchGrab take_switch_grab(const SwitchWiring& wiring);
// Gives back every key and button taken; the toolkit lock is held.
void release_switch_grab();
// Whether a key or button taken is down now (its press holds the keyboard
// or the pointer until it is let go).
bool switch_grab_pressed();
