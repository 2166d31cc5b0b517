#include "engine/speech/hearing_check.h"

#include <cstdio>
#include <cstring>

#include "engine/speech/settings.h"
#include "engine/system/process_runner.h"
#include "engine/system/working_directory.h"

namespace {

const char* const item_script = "./playit.sh";

// The statuses of the script's check.
constexpr int no_espeak = 3;
constexpr int no_sound_device = 4;
constexpr int espeak_fails = 5;
// What env answers for a program it cannot start.
constexpr int cannot_execute = 126;
constexpr int not_found = 127;

std::string seconds(Limit limit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(limit.count()) / 1000);
  return text;
}

std::string signal_name(int signal) {
  const char* name = sigabbrev_np(signal);
  return name ? std::string("signal SIG") + name : "signal " + std::to_string(signal);
}

}  // namespace

std::string speech_unheard_reason(const WorkingDirectory& dir) {
  // As long as one short item may take: a sound server that hangs shows here.
  Limit limit = utterance_limit(read_speech_settings(dir.at("speech.conf")), 1, false);
  // A check that leaves a child (a voice started in the background) would
  // have it run on after the board has closed: nothing of it is left.
  RunOutcome check = dir.run_leaving_nothing({"env", "KIVO_SPEECH_CHECK=1", item_script}, limit);
  const std::string script = item_script;
  if (check.start_failed) return script + " could not be started";
  if (check.killed) return script + " did not end within " + seconds(limit) + " s";
  if (check.signal != 0) return script + " crashed (" + signal_name(check.signal) + ")";
  switch (check.status) {
    case 0: return "";
    case no_espeak: return "espeak-ng is not installed";
    case no_sound_device: return "no sound device found";
    case espeak_fails: return "espeak-ng cannot play sound";
    case not_found: return script + " is missing";
    case cannot_execute: return script + " cannot be run (it is not executable)";
    case -1: return script + " could not be started or did not end within " + seconds(limit) + " s";
    default: return script + " failed with status " + std::to_string(check.status);
  }
}
