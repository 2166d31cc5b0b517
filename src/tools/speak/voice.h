// Synthesis through libespeak-ng, in this process: the audio of one
// utterance, with the voice settings of speech.conf.
#pragma once

#include <optional>
#include <string>

#include "tools/speak/audio.h"

struct VoiceSettings {
  std::string voice = "en";
  int speed = 150;
  int pitch = 50;
  int amplitude = 100;
};

enum class VoiceFailure { none, no_speech_data, no_such_voice, synthesis };

class Voice {
 public:
  // Loads espeak-ng's data and the voice; failure() says whether it could.
  explicit Voice(const VoiceSettings& settings);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  VoiceFailure failure() const { return failure_; }
  // Samples a second of what say() gives.
  int rate() const { return rate_; }
  // The audio of `text`, read as SSML when `ssml`; nothing when it fails.
  std::optional<Audio> say(const std::string& text, bool ssml);

 private:
  VoiceFailure failure_ = VoiceFailure::none;
  bool initialised_ = false;
  int rate_ = 0;
};
