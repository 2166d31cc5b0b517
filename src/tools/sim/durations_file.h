// The measured lengths of utterances kept in a file, so that another kivo-sim
// (a part of a check) does not run espeak-ng again for every text.
#pragma once

#include <string>

#include "tools/sim/speech_durations.h"

// Waits until every utterance of `durations` is measured, then writes each
// one a line: its length in seconds (exact to the last bit), then the script
// and its arguments, all separated by tabs. An utterance with a tab or a line
// break in it is left out; whoever reads the file measures it again. False
// when the file cannot be written.
bool write_durations(const std::string& path, SpeechDurations& durations);

// Takes every length of such a file into `durations`. Throws
// std::runtime_error when the file cannot be read or a line is not one.
void read_durations(const std::string& path, SpeechDurations& durations);
