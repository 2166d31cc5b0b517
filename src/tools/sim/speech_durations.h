// How long each utterance of the board lasts: a fixed time, or what a run of
// the working directory's speech script takes for it: the length of the
// audio it makes (with kivo-speak or espeak-ng, and its speech.conf),
// measured once per distinct utterance, plus the cost of a run itself (the
// shell and the speaker starting, speech.conf read, the voice synthesised,
// the sound device opened and its last sound heard), measured once, with
// runs that play on the sound device as the board's do, handing their
// utterance to the board's persistent speaker where one can be started. The measuring of audio runs beside the
// simulation, on every core.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/process_runner.h"

class SpeechDurations {
 public:
  // Every utterance lasts `fixed_ms`; a negative value measures each one.
  explicit SpeechDurations(int fixed_ms);
  bool measures() const { return fixed_ms_ < 0; }
  ~SpeechDurations();
  SpeechDurations(const SpeechDurations&) = delete;
  SpeechDurations& operator=(const SpeechDurations&) = delete;

  // A number for the utterance `argv` (script and argument), the same for the
  // same utterance. A new one is measured in the working directory `dir`,
  // which must stay until measure() returns.
  int id(const Argv& argv, const std::filesystem::path& dir);
  const Argv& utterance(int id) const;
  // How many utterances have an id (0 to count() - 1).
  int count() const;
  // Takes `seconds` as the length of `argv`, which is then never measured; an
  // utterance that already has an id keeps its length.
  void know(const Argv& argv, double seconds);

  // Waits until every utterance is measured; throws what a measurement threw
  // (its folder removed under it).
  void measure();
  // Waits the same, throwing nothing: before a folder that measurements
  // work in is removed. Once a signal has asked the run to end nothing more
  // is measured, so this is soon.
  void settle();
  // The utterance's audio; 0 until measured.
  double seconds(int id) const;
  // What a run of the script that says it takes: its audio and the cost of
  // a run (of one that says nothing, for an utterance without sound); with
  // a fixed time, that time.
  double run_seconds(int id) const;
  // The measured cost of a run that speaks and of one that says nothing;
  // 0 with a fixed time, and until the first utterance has an id.
  double speaking_run_cost() const;
  double silent_run_cost() const;
  // Whether the speaking cost was measured with runs that played on the
  // sound device; without one that answers, with runs that wrote a file,
  // which leave the device's own time out.
  bool run_cost_played() const;
  // Whether those played runs handed their utterance to a persistent
  // speaker started as the board starts it; without one (none beside the
  // scripts, or it ended), they spoke by themselves.
  bool run_cost_through_speaker() const;

 private:
  void work();
  void measure_run_costs(const std::filesystem::path& dir);
  void time_runs(const std::filesystem::path& dir, const Environment& environment);

  int fixed_ms_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // The utterances to measure and where.
  std::deque<std::pair<std::size_t, std::filesystem::path>> queue_;
  int busy_ = 0;
  bool stopping_ = false;
  std::exception_ptr failed_;
  std::vector<std::thread> workers_;
  std::map<Argv, int> ids_;
  std::deque<Argv> utterances_;
  std::deque<double> seconds_;
  bool costs_measured_ = false;
  double speaking_run_cost_ = 0;
  double silent_run_cost_ = 0;
  bool played_ = false;
  bool through_speaker_ = false;
};

// The playing time of a WAV file's content; negative when it is no WAV.
double wav_seconds(const std::string& content);
