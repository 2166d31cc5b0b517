// The board's persistent speaker: kivo-speak --serve, started once when the
// board begins, which keeps the voice loaded and the sound stream open, so
// that a speech run hands it the utterance rather than loads them itself.
// The speech scripts still run for every utterance and the board waits for
// each, as before: the run ends once its utterance has been heard. The
// speaker's address reaches the runs in their environment (KIVO_SPEAKER);
// without a speaker, or once it has ended, the runs speak by themselves.
#pragma once

#include <memory>
#include <string>

#include "engine/system/process_runner.h"

class WorkingDirectory;

class PersistentSpeaker {
 public:
  // Starts it where the speech scripts would find kivo-speak: beside them in
  // `dir`, or where KIVO_SPEAK_PROGRAM names it. Nothing when there is none.
  void start(const WorkingDirectory& dir);
  // Stops it and waits for it.
  void stop();
  // Whether it was started and has not ended.
  bool running() { return program_ && program_->running(); }
  // What a speech run is given: the address while the speaker runs. A
  // speaker that has ended is said once on standard error.
  const Environment& environment();

 private:
  std::unique_ptr<BesideProgram> program_;
  Environment environment_;
};

// The program that the speech scripts of `dir` would speak with, as the
// board names it; empty when there is none.
std::string speaker_program(const WorkingDirectory& dir);
