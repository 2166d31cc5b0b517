#include "tools/sim/speech_durations.h"

#include <cstdint>
#include <filesystem>

#include "engine/files.h"

namespace {

// Each speech script starts one espeak-ng; a batch keeps every core busy.
constexpr std::size_t batch_size = 32;

std::uint32_t little_endian(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

SpeechDurations SpeechDurations::fixed(int ms) { return SpeechDurations(ms); }

SpeechDurations SpeechDurations::espeak() { return SpeechDurations(-1); }

int SpeechDurations::id(const Argv& argv) {
  auto [it, added] = ids_.emplace(argv, static_cast<int>(utterances_.size()));
  if (added) {
    utterances_.push_back(argv);
    seconds_.push_back(fixed_ms_ >= 0 ? fixed_ms_ / 1000.0 : -1);
  }
  return it->second;
}

double SpeechDurations::seconds(int id) const {
  double s = seconds_[static_cast<std::size_t>(id)];
  return s < 0 ? 0 : s;
}

double wav_seconds(const std::string& content) {
  if (content.size() < 12 || content.compare(0, 4, "RIFF") != 0 || content.compare(8, 4, "WAVE") != 0) return -1;
  std::uint32_t byte_rate = 0;
  std::size_t at = 12;
  while (at + 8 <= content.size()) {
    std::string name = content.substr(at, 4);
    std::size_t size = little_endian(content, at + 4);
    std::size_t body = at + 8;
    if (name == "fmt " && body + 12 <= content.size()) byte_rate = little_endian(content, body + 8);
    if (name == "data") {
      // A writer that streams leaves the size open; the file's end is the end.
      std::size_t left = content.size() - body;
      if (size == 0 || size > left) size = left;
      return byte_rate == 0 ? -1 : static_cast<double>(size) / byte_rate;
    }
    at = body + size + (size & 1);
  }
  return -1;
}

void SpeechDurations::measure() {
  std::vector<std::size_t> pending;
  for (std::size_t i = 0; i < seconds_.size(); ++i) {
    if (seconds_[i] >= 0) continue;
    if (utterances_[i].size() < 2) {
      // Without a text the script says nothing and ends at once.
      seconds_[i] = 0;
    } else {
      pending.push_back(i);
    }
  }
  std::filesystem::create_directories("speech-lengths");
  for (std::size_t start = 0; start < pending.size(); start += batch_size) {
    std::vector<Pipeline> batch;
    std::vector<std::string> files;
    for (std::size_t k = start; k < pending.size() && k < start + batch_size; ++k) {
      files.push_back("speech-lengths/" + std::to_string(pending[k]) + ".wav");
      Argv argv = {"env", "KIVO_SPEECH_WAV=" + files.back()};
      const Argv& said = utterances_[pending[k]];
      argv.insert(argv.end(), said.begin(), said.end());
      batch.push_back({{argv}, {}});
    }
    spawning_runner().run_pipelines(batch);
    for (std::size_t k = 0; k < files.size(); ++k) {
      double s = wav_seconds(read_file(files[k]));
      seconds_[pending[start + k]] = s < 0 ? 0 : s;
      remove_file(files[k]);
    }
  }
}
