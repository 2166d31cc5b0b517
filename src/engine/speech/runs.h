// How the speech scripts are run. Each run is waited for, so that the dwell
// starts once the item has been said. A run stopped at its limit means that
// speech is failing (a sound server that hangs): the board says so once on
// standard error, and from then on tries each item's speech without waiting
// for it, so that the scan keeps the pace of its dwell. The first try that
// ends in time makes speech waited for again from the next item on.
#pragma once

#include "engine/system/process_runner.h"

// `continues_item`: a further part of the item whose speech began with the
// previous run (the letters of a group after the first). It is said only when
// the item's earlier parts were waited for and said in time.
void run_speech(const Argv& argv, Limit limit, bool continues_item);

// Waits for a try still running and forgets that speech was failing, so that
// a test starts as the board starts.
void reset_speech_runs();
