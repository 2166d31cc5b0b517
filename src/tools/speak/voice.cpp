#include "tools/speak/voice.h"

#include <cstdlib>
#include <espeak-ng/speak_lib.h>
#include <filesystem>

namespace {

// espeak-ng hands its samples to this callback; the utterance's audio
// collects them. Returning 0 goes on with the synthesis.
int collect(short* samples, int count, espeak_EVENT* events) {
  auto* audio = static_cast<Audio*>(events->user_data);
  if (samples != nullptr && count > 0) audio->samples.insert(audio->samples.end(), samples, samples + count);
  return 0;
}

// libespeak-ng 1.51 opens (and closes again) a sound device of its own as
// it starts, though it is asked only for samples: a connection to the sound
// server on every utterance. A server that is not there is given up at
// once.
class NoServerWhileStarting {
 public:
  NoServerWhileStarting() {
    if (const char* server = std::getenv("PULSE_SERVER")) saved_ = server;
    setenv("PULSE_SERVER", "unix:/nonexistent/kivo-speak", 1);
  }
  ~NoServerWhileStarting() {
    if (saved_) {
      setenv("PULSE_SERVER", saved_->c_str(), 1);
    } else {
      unsetenv("PULSE_SERVER");
    }
  }
  NoServerWhileStarting(const NoServerWhileStarting&) = delete;
  NoServerWhileStarting& operator=(const NoServerWhileStarting&) = delete;

 private:
  std::optional<std::string> saved_;
};

// The voice as a file of espeak-ng's lang/ folder ("gmw/en" for "en", a
// variant such as "+f3" kept), so that espeak-ng loads it at once: found by
// its name alone, it reads every voice it has first, 2 to 3 ms of every
// run. As given when no file is named so.
std::string voice_file(const std::string& voice) {
  std::string name = voice.substr(0, voice.find('+'));
  const char* data = nullptr;
  espeak_Info(&data);
  if (name.empty() || name.find('/') != std::string::npos || name.front() == '.' || data == nullptr) return voice;
  std::error_code error;
  for (const auto& family : std::filesystem::directory_iterator(std::filesystem::path(data) / "lang", error)) {
    if (std::filesystem::is_regular_file(family.path() / name, error)) {
      return family.path().filename().string() + "/" + voice;
    }
  }
  return voice;
}

}  // namespace

Voice::Voice(const VoiceSettings& settings) {
  {
    NoServerWhileStarting no_server;
    // The buffer length (ms) is how often the callback is called.
    rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
  }
  if (rate_ <= 0) {
    failure_ = VoiceFailure::no_speech_data;
    return;
  }
  initialised_ = true;
  espeak_SetSynthCallback(collect);
  use(settings);
}

bool Voice::use(const VoiceSettings& settings) {
  if (!initialised_) return false;
  failure_ = VoiceFailure::none;
  if (settings.voice != loaded_) {
    loaded_.clear();
    std::string file = voice_file(settings.voice);
    if (espeak_SetVoiceByName(file.c_str()) != EE_OK && espeak_SetVoiceByName(settings.voice.c_str()) != EE_OK) {
      failure_ = VoiceFailure::no_such_voice;
      return false;
    }
    loaded_ = settings.voice;
  }
  espeak_SetParameter(espeakRATE, settings.speed, 0);
  espeak_SetParameter(espeakPITCH, settings.pitch, 0);
  espeak_SetParameter(espeakVOLUME, settings.amplitude, 0);
  return true;
}

Voice::~Voice() {
  if (initialised_) espeak_Terminate();
}

std::optional<Audio> Voice::say(const std::string& text, bool ssml) {
  if (failure_ != VoiceFailure::none) return std::nullopt;
  Audio audio;
  audio.rate = rate_;
  unsigned flags = espeakCHARS_UTF8 | (ssml ? espeakSSML : 0u);
  espeak_ERROR said = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, &audio);
  if (said != EE_OK || espeak_Synchronize() != EE_OK) {
    failure_ = VoiceFailure::synthesis;
    return std::nullopt;
  }
  return audio;
}
