// Whether the board's speech can be heard at all, asked of the speech script
// once when the board starts (KIVO_SPEECH_CHECK=1 ./playit.sh): a board on a
// machine without sound would otherwise scan in silence with nobody told.
#pragma once

#include <string>

class WorkingDirectory;

// Empty when speech can be heard, or when the script cannot tell (one
// changed by hand that knows no check says nothing of it); else why not, in
// words for a carer. The script is the one of the working directory `dir`,
// and runs there.
std::string speech_unheard_reason(const WorkingDirectory& dir);
