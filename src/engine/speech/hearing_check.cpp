#include "engine/speech/hearing_check.h"

#include <cstdio>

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

}  // namespace

std::string speech_unheard_reason(const WorkingDirectory& dir) {
  // As long as one short item may take: a sound server that hangs shows here.
  Limit limit = utterance_limit(read_speech_settings(dir.at("speech.conf")), 1, false);
  int status = dir.run({"env", "KIVO_SPEECH_CHECK=1", item_script}, limit);
  switch (status) {
    case 0: return "";
    case no_espeak: return "espeak-ng is not installed";
    case no_sound_device: return "no sound device found";
    case espeak_fails: return "espeak-ng cannot play sound";
    case not_found: return std::string(item_script) + " is missing";
    case cannot_execute: return std::string(item_script) + " cannot be run (it is not executable)";
    case -1: return std::string(item_script) + " could not be started or did not end within " + seconds(limit) + " s";
    default: return std::string(item_script) + " failed with status " + std::to_string(status);
  }
}
