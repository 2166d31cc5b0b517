// Where the audio is played: the sound server (PulseAudio, or PipeWire's
// server for its clients) when one answers, else the ALSA device "default".
// Opening it may run beside the synthesis, so that the first sound is not
// held up by either.
#pragma once

#include <memory>

#include "tools/speak/audio.h"

class SoundOut {
 public:
  virtual ~SoundOut() = default;
  // Plays the samples and returns once they have been heard; false when
  // the device fails. When the socket `listener` (-1: none) hangs up, the
  // sound stops at once and play returns: nobody waits for it any more.
  // The output stays open for the next audio.
  virtual bool play(const Audio& audio, int listener) = 0;
};

// The output for audio at `rate`, or nothing when no device can be opened.
// A sound server is asked only when its socket is there (or PULSE_SERVER
// names one): never one started on the way.
std::unique_ptr<SoundOut> open_sound_out(int rate);
