// The measured lengths of utterances kept in a file, so that another kivo-sim
// (a part of a check) does not run espeak-ng again for every text.
#pragma once

#include <string>

#include "tools/sim/speech_durations.h"

// Takes every length of a durations file into `durations`: a line each, its
// length in seconds (exact to the last bit, as %a prints it), then the script
// and its arguments, all separated by tabs. Throws
// std::runtime_error when the file cannot be read or a line is not one.
void read_durations(const std::string& path, SpeechDurations& durations);
