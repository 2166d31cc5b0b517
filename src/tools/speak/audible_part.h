// The voice's audio begins and ends with silence of its own (a pause before
// the first sound, the pause after a clause): time that nobody chose. What is
// played is the audible part and then the pause the person has set.
#pragma once

#include "tools/speak/audio.h"

// The samples from the first to the last one louder than a whisper far below
// hearing, then `gap_ms` of silence; silence inside the utterance (between
// words, between spelled letters) stays as it is. An utterance without sound
// is empty, and has no pause either.
Audio audible_part(const Audio& audio, int gap_ms);
