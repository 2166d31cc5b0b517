// kivo-speak's argument vector: the voice settings the speech script read
// from speech.conf, and the text it made sayable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/speak/voice.h"

// A pause longer than this is taken as this: an utterance must still end
// well within the limit the board gives it.
constexpr int longest_gap_ms = 2000;

struct SpeakOptions {
  VoiceSettings voice;
  // The pause after the audible part.
  int gap_ms = 0;
  // Seconds after which the run ends, said or not (0: no limit).
  unsigned limit_seconds = 0;
  // The text is SSML (the name of one character).
  bool ssml = false;
  // Writes the audio to this WAV file instead of playing it.
  std::string wav;
  // Says nothing; tells by the exit status whether speech can be heard.
  bool check = false;
  // Stays, as the board's persistent speaker, listening at this address for
  // the utterances of the speech scripts' runs.
  std::string serve;
  std::string text;
};

// The options of `args` (without the program's name), or nothing when one
// is not understood.
std::optional<SpeakOptions> speak_options(const std::vector<std::string>& args);
