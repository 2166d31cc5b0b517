// Durations files as kivo-sim reads them, written from measured lengths: the
// tests' way of making one.
#pragma once

#include <string>

#include "tools/sim/speech_durations.h"

// Waits until every utterance of `durations` is measured, then writes each
// one a line: its length in seconds (exact to the last bit), then the script
// and its arguments, all separated by tabs. An utterance with a tab or a line
// break in it is left out; whoever reads the file measures it again. False
// when the file cannot be written.
bool write_durations(const std::string& path, SpeechDurations& durations);
