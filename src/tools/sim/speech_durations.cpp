#include "tools/sim/speech_durations.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/speech/persistent_speaker.h"
#include "engine/system/files.h"
#include "engine/system/working_directory.h"
#include "tools/sim/ending.h"
#include "tools/sim/usable_cores.h"

namespace {

// Needs four bytes from `at` on; the bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t little_endian(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

// One run of the speech script that writes its audio to a file instead of
// the sound device.
double measured(const std::filesystem::path& dir, const Argv& said, std::size_t number) {
  if (run_stop().requested()) return 0;
  // Never the folder itself again, when it was removed.
  std::filesystem::create_directory(dir / "speech-lengths");
  // The utterance's index keeps the files of concurrent workers apart.
  std::string file = "speech-lengths/" + std::to_string(number) + ".wav";
  Argv argv = {"env", "KIVO_SPEECH_WAV=" + file};
  argv.insert(argv.end(), said.begin(), said.end());
  RunPlace place{dir, &run_stop()};
  spawning_runner().run(argv, utility_limit, place);
  double s = wav_seconds(read_file(place.resolve(file)));
  remove_file(place.resolve(file));
  return s < 0 ? 0 : s;
}

// The median wall time of a few runs of `argv` in `dir`, with `environment`
// on top of kivo-sim's own.
double median_run(const std::filesystem::path& dir, const Argv& argv, const Environment& environment) {
  constexpr int runs = 5;
  RunPlace place{dir, &run_stop(), environment};
  std::vector<double> took;
  for (int i = 0; i < runs && !run_stop().requested(); ++i) {
    auto start = std::chrono::steady_clock::now();
    spawning_runner().run(argv, utility_limit, place);
    took.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (took.empty()) return 0;
  std::sort(took.begin(), took.end());
  return took[took.size() / 2];
}

// What a run of the script on `said` takes when it writes its audio to a
// file instead of playing it: the sound device's own time is not in it.
double written_run_cost(const std::filesystem::path& dir, const Argv& said, const Environment& environment) {
  std::filesystem::create_directory(dir / "speech-lengths");
  std::string file = "speech-lengths/cost.wav";
  Argv argv = {"env", "KIVO_SPEECH_WAV=" + file};
  argv.insert(argv.end(), said.begin(), said.end());
  double took = median_run(dir, argv, environment);
  remove_file(RunPlace{dir, &run_stop()}.resolve(file));
  return took;
}

// The voice's loudness in the runs that time the sound device: a letter's
// peaks 42 dB below those of the items (176 of 32767 against 21657), under a
// quiet room's own noise, yet loud enough for its sound to be kept and played
// as an item's is. A later line of speech.conf is the one that counts.
const char* const inaudible_settings = "\nAMPLITUDE=2\nDONE_AMPLITUDE=2\n";

// While it lives, the speech.conf of the simulation's working directory (its
// own copy) speaks at that loudness; then it is as it was, or gone again.
class InaudibleSpeech {
 public:
  explicit InaudibleSpeech(const std::filesystem::path& dir)
      : conf_((dir / "speech.conf").string()), before_(read_regular_file(conf_)) {
    if (!write_file(conf_, before_.value_or("") + inaudible_settings)) {
      throw std::runtime_error("cannot write " + conf_);
    }
  }
  ~InaudibleSpeech() {
    if (before_) {
      write_file(conf_, *before_);
    } else {
      remove_file(conf_);
    }
  }
  InaudibleSpeech(const InaudibleSpeech&) = delete;
  InaudibleSpeech& operator=(const InaudibleSpeech&) = delete;

 private:
  std::string conf_;
  std::optional<std::string> before_;
};

// What a run of the script on `said` costs beyond its audio as the board
// runs it: playing on the sound device and returning once the sound has been
// heard, at a loudness nobody hears, with the board's `environment` (the
// persistent speaker's address). Nothing when no sound was played (no
// device answered: the run ended before its audio could have).
std::optional<double> played_run_cost(const std::filesystem::path& dir, const Argv& said,
                                      const Environment& environment) {
  InaudibleSpeech quiet(dir);
  double audio = measured(dir, said, 0);
  double took = median_run(dir, said, environment);
  if (audio <= 0 || took < audio) return std::nullopt;
  return took - audio;
}

}  // namespace

SpeechDurations::SpeechDurations(int fixed_ms) : fixed_ms_(fixed_ms) {}

SpeechDurations::~SpeechDurations() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a worker about to wait cannot miss it. Entries still queued are
    // dropped.
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

int SpeechDurations::id(const Argv& argv, const std::filesystem::path& dir) {
  std::unique_lock lock(mutex_);
  if (fixed_ms_ < 0 && !costs_measured_) measure_run_costs(dir);
  auto [it, added] = ids_.emplace(argv, static_cast<int>(utterances_.size()));
  if (!added) return it->second;
  utterances_.push_back(argv);
  // Without a text the script says nothing and ends at once.
  bool silent = argv.size() < 2;
  seconds_.push_back(fixed_ms_ >= 0 ? fixed_ms_ / 1000.0 : silent ? 0 : -1);
  if (seconds_.back() < 0) {
    queue_.push_back({utterances_.size() - 1, dir});
    if (workers_.empty()) {
      unsigned n = std::max(2u, usable_cores());
      for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
    }
    lock.unlock();
    wake_.notify_one();
  }
  return it->second;
}

const Argv& SpeechDurations::utterance(int id) const {
  std::lock_guard lock(mutex_);
  // The reference outlives the lock because push_back on a deque does not move existing elements.
  return utterances_[static_cast<std::size_t>(id)];
}

int SpeechDurations::count() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(utterances_.size());
}

void SpeechDurations::know(const Argv& argv, double seconds) {
  std::lock_guard lock(mutex_);
  if (!ids_.emplace(argv, static_cast<int>(utterances_.size())).second) return;
  utterances_.push_back(argv);
  seconds_.push_back(seconds);
}

void SpeechDurations::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    auto [i, dir] = queue_.front();
    queue_.pop_front();
    Argv said = utterances_[i];
    // Raised under the same lock as the pop; otherwise settle() could see an empty queue and no
    // busy worker while this utterance is unmeasured.
    ++busy_;
    lock.unlock();
    double s = 0;
    std::exception_ptr failed;
    try {
      s = measured(dir, said, i);
    } catch (...) {
      failed = std::current_exception();
    }
    lock.lock();
    // Only the first failure is kept for measure(); a failed utterance gets length 0, so waiting
    // still ends.
    if (failed && !failed_) failed_ = failed;
    seconds_[i] = s;
    --busy_;
    if (queue_.empty() && busy_ == 0) done_.notify_all();
  }
}

void SpeechDurations::measure() {
  settle();
  std::lock_guard lock(mutex_);
  if (failed_) std::rethrow_exception(failed_);
}

void SpeechDurations::settle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

double SpeechDurations::seconds(int id) const {
  std::lock_guard lock(mutex_);
  double s = seconds_[static_cast<std::size_t>(id)];
  return s < 0 ? 0 : s;
}

// Once, before any audio is measured, so that no other run shares the
// machine with these. They run as the board's do: beside the persistent
// speaker that the board would start in this folder, given its address;
// where none can be started, or it ends before they do, they are timed
// again speaking by themselves, as the board's runs then do.
void SpeechDurations::measure_run_costs(const std::filesystem::path& dir) {
  costs_measured_ = true;
  WorkingDirectory here(dir, spawning_runner(), &run_stop());
  PersistentSpeaker speaker;
  speaker.start(here);
  bool timed = false;
  if (speaker.running()) {
    time_runs(dir, speaker.environment());
    timed = speaker.running();
    through_speaker_ = timed && played_;
  }
  speaker.stop();
  if (!timed) time_runs(dir, {});
}

void SpeechDurations::time_runs(const std::filesystem::path& dir, const Environment& environment) {
  const Argv letter = {"./playit.sh", "a"};
  std::optional<double> played = played_run_cost(dir, letter, environment);
  played_ = played.has_value();
  speaking_run_cost_ = played ? *played : written_run_cost(dir, letter, environment);
  // A run without a text plays nothing anywhere.
  silent_run_cost_ = written_run_cost(dir, {"./playit.sh"}, environment);
}

double SpeechDurations::run_seconds(int id) const {
  double audio = seconds(id);
  std::lock_guard lock(mutex_);
  if (fixed_ms_ >= 0) return audio;
  return audio + (audio > 0 ? speaking_run_cost_ : silent_run_cost_);
}

double SpeechDurations::speaking_run_cost() const {
  std::lock_guard lock(mutex_);
  return speaking_run_cost_;
}

bool SpeechDurations::run_cost_played() const {
  std::lock_guard lock(mutex_);
  return played_;
}

bool SpeechDurations::run_cost_through_speaker() const {
  std::lock_guard lock(mutex_);
  return through_speaker_;
}

double SpeechDurations::silent_run_cost() const {
  std::lock_guard lock(mutex_);
  return silent_run_cost_;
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
      // 88200 bytes at 44100 bytes per second last 2 s; without an earlier format chunk there is
      // no rate and the result is -1.
      return byte_rate == 0 ? -1 : static_cast<double>(size) / byte_rate;
    }
    // Chunks are padded to an even length: a size of 5 takes 6 bytes.
    at = body + size + (size & 1);
  }
  return -1;
}
