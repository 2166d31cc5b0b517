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
  // The voice and its settings for what is said next, the data kept loaded
  // (the persistent speaker's voice for each utterance); false, with
  // failure() saying why, when they cannot be used.
  bool use(const VoiceSettings& settings);
  // Samples a second of what say() gives.
  int rate() const { return rate_; }
  // The audio of `text`, read as SSML when `ssml`; nothing when it fails.
  std::optional<Audio> say(const std::string& text, bool ssml);

 private:
  VoiceFailure failure_ = VoiceFailure::none;
  bool initialised_ = false;
  int rate_ = 0;
  // The voice espeak-ng has loaded; loading one takes longer than a letter's
  // synthesis, so it is loaded only when another is asked for.
  std::string loaded_;
};
