// The board's persistent speaker: started by the board, it keeps espeak-ng's
// voice loaded and the sound stream open, and says the utterances that the
// speech scripts' runs of kivo-speak hand it, one at a time, each as
// kivo-speaker would say it by itself. A run learns that its utterance has
// been heard (its pause after it included) from the speaker's answer; a run
// that ends first (its limit, the board's kill) hangs up, and its sound stops.
// A new setting of speech.conf reaches the speaker with the next run.
#pragma once

#include <string>

// Listens at `address` (see speaker_address.h) until standard input ends,
// which it does when the board ends, however it ends; answers only runs of
// its own user. 1 when the address cannot be listened at.
int serve_utterances(const std::string& address);
