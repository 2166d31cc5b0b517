// A run of kivo-speak handing its utterance to the board's persistent
// speaker, which keeps espeak-ng's voice loaded and the sound stream open.
#pragma once

#include <string>

#include "tools/speak/utterance_request.h"

// True once the speaker at `address` has said the utterance and it has been
// heard; false when there is no speaker there, or it ended before it
// answered: the run then speaks by itself. The run's own end (its limit, the
// board's kill) closes the connection, and the speaker stops the sound.
bool heard_through_speaker(const std::string& address, const UtteranceRequest& request);
