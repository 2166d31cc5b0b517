// The speech stand-in (kivo_fixed_speech) as the drivers use it: installed as
// the board's two speech scripts, and the runs it stamped, read back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace xsession {

// One run of the stand-in: its start and end (CLOCK_MONOTONIC) and the text
// it was given.
struct SpeechRun {
  long long start_ns = 0, end_ns = 0;
  std::string text;
};

// Copies the stand-in into `dir` as playit.sh and doneit.sh.
void install_speech_stand_in(const std::filesystem::path& stand_in, const std::filesystem::path& dir);

// The runs stamped into `file` so far, in the order they ended.
std::vector<SpeechRun> read_speech_stamps(const std::filesystem::path& file);

}  // namespace xsession
