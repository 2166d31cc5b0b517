// How long each utterance of the board lasts: a fixed time, or the length of
// the audio that the working directory's speech script makes for it with
// espeak-ng and its speech.conf, measured once per distinct utterance.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/process_runner.h"

class SpeechDurations {
 public:
  // Every utterance lasts `ms`.
  static SpeechDurations fixed(int ms);
  // Utterances are measured in the working directory of the time of measure().
  static SpeechDurations espeak();

  // A number for the utterance `argv` (script and argument), the same for the
  // same utterance.
  int id(const Argv& argv);
  const Argv& utterance(int id) const { return utterances_[static_cast<std::size_t>(id)]; }

  // Measures every utterance not measured yet, several at once.
  void measure();
  // The utterance's length; 0 until measured.
  double seconds(int id) const;

 private:
  explicit SpeechDurations(int fixed_ms) : fixed_ms_(fixed_ms) {}

  int fixed_ms_;
  std::map<Argv, int> ids_;
  std::vector<Argv> utterances_;
  std::vector<double> seconds_;
};

// The playing time of a WAV file's content; negative when it is no WAV.
double wav_seconds(const std::string& content);
