/*
 * Finds the speaker program, starts it on a fresh address and hands that address to speech runs as
 * KIVO_SPEAKER. The variable is set only after a successful start and withdrawn once the process
 * has been seen to end.
 */
#include "engine/speech/persistent_speaker.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

#include "engine/system/working_directory.h"

namespace {

// An abstract socket name (see kivo-speak's speaker_address.h), the board's
// own: no file is left behind, whatever becomes of the board.
std::string new_address() {
  std::random_device random;
  char nonce[17];
  std::snprintf(nonce, sizeof nonce, "%08x%08x", random(), random());
  return "@kivo-speaker-" + std::to_string(getpid()) + "-" + nonce;
}

}  // namespace

std::string speaker_program(const WorkingDirectory& dir) {
  const std::string beside_scripts = "./kivo-speak";
  if (dir.has_program(beside_scripts)) return beside_scripts;
  const char* named = std::getenv("KIVO_SPEAK_PROGRAM");
  // A bare name such as kivo-speak is passed over; the value needs a slash, as in
  // ./bin/kivo-speak.
  if (named != nullptr && *named != '\0' && std::string(named).find('/') != std::string::npos &&
      dir.has_program(named)) {
    return named;
  }
  return "";
}

void PersistentSpeaker::start(const WorkingDirectory& dir) {
  // A speaker that has ended still counts as started until stop() resets it.
  if (program_) return;
  std::string program = speaker_program(dir);
  if (program.empty()) return;
  std::string address = new_address();
  program_ = dir.start_beside({program, "--serve", address});
  if (program_) environment_ = {"KIVO_SPEAKER=" + address};
}

void PersistentSpeaker::stop() {
  environment_.clear();
  program_.reset();
}

const Environment& PersistentSpeaker::environment() {
  // The emptied environment also marks the end as told, so the message is not repeated.
  if (program_ && !environment_.empty() && !program_->running()) {
    environment_.clear();
    std::fputs("kivo: the persistent speaker has ended; each item is now spoken by a speech run of its own\n", stderr);
  }
  return environment_;
}
