// What the board itself takes from speech.conf (the scripts read the voice
// settings themselves): how long one utterance may take before the board
// stops waiting for it.
#pragma once

#include <cstddef>
#include <string>

#include "engine/system/process_runner.h"

struct SpeechSettings {
  // Words per minute of the items and of the finished sentence.
  int speed = 150;
  int done_speed = 120;
  // SPEECH_LIMIT: what an utterance may take beyond its share per character
  // (starting the voice, a slow device).
  Limit extra{5000};
};

// The settings of a speech.conf of NAME=value lines, read the way the speech
// scripts read them; a missing file, setting or unreadable value keeps the
// default.
SpeechSettings read_speech_settings(const std::string& path = "speech.conf");

// The limit of one run of a speech script that says `characters` characters:
// the extra time plus a share per character at the voice's speed, generous
// enough that a long word is never cut.
Limit utterance_limit(const SpeechSettings& settings, std::size_t characters, bool finished_sentence);
