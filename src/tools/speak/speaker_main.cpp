// kivo-speaker: says one utterance of the board in this process and returns
// once it has been heard: synthesis through libespeak-ng, the voice's own
// leading and trailing silence taken off, the pause of speech.conf's GAP_MS
// after it, played on the sound server or ALSA. kivo-speak becomes it when
// the board's persistent speaker cannot say the utterance. With --serve it is
// that persistent speaker (see speaker_service.h).
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <future>
#include <unistd.h>

#include "engine/system/help_option.h"
#include "tools/speak/audible_part.h"
#include "tools/speak/sound_out.h"
#include "tools/speak/speak_options.h"
#include "tools/speak/speaker_service.h"
#include "tools/speak/voice.h"
#include "tools/speak/wav_file.h"

namespace {

const char* const usage =
    "usage: kivo-speaker [--voice V] [--speed WPM] [--pitch P] [--amplitude A] [--gap-ms MS] [--limit S]\n"
    "                    [--ssml] [--wav FILE] [--check] -- TEXT\n"
    "       kivo-speaker --serve ADDRESS\n";

// The statuses of the check, the speech script's own.
constexpr int no_speech_data = 3;
constexpr int cannot_play = 5;

// A run stopped by its limit or by a signal has said what it could: like the
// speech scripts, it ends with status 0, its sound with it.
void stop(int) { _exit(0); }

void stop_on_signals(unsigned limit_seconds) {
  for (int signal : {SIGALRM, SIGHUP, SIGINT, SIGTERM}) std::signal(signal, stop);
  if (limit_seconds > 0) alarm(limit_seconds);
}

// The check: a silent "a", played where the items would be.
int check(const SpeakOptions& options) {
  VoiceSettings silent = options.voice;
  silent.amplitude = 0;
  Voice voice(silent);
  if (voice.failure() == VoiceFailure::no_speech_data) return no_speech_data;
  std::optional<Audio> audio = voice.say("a", false);
  if (!audio) return cannot_play;
  if (!options.wav.empty()) return 0;
  std::unique_ptr<SoundOut> out = open_sound_out(audio->rate);
  return out && out->play(*audio, -1) ? 0 : cannot_play;
}

void speak(const SpeakOptions& options) {
  Voice voice(options.voice);
  if (voice.failure() != VoiceFailure::none || options.text.empty()) return;
  if (!options.wav.empty()) {
    if (std::optional<Audio> audio = voice.say(options.text, options.ssml)) {
      write_wav(options.wav, audible_part(*audio, std::min(options.gap_ms, longest_gap_ms)));
    }
    return;
  }
  // The device opens while the voice speaks into memory.
  auto opening = std::async(std::launch::async, open_sound_out, voice.rate());
  std::optional<Audio> audio = voice.say(options.text, options.ssml);
  std::unique_ptr<SoundOut> out = opening.get();
  if (!audio || !out) return;
  out->play(audible_part(*audio, std::min(options.gap_ms, longest_gap_ms)), -1);
}

}  // namespace

int main(int argc, char** argv) {
  answer_help_or_version(argc, argv, "kivo-speaker", usage);
  std::optional<SpeakOptions> options = speak_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::fputs(usage, stderr);
    return 2;
  }
  if (!options->serve.empty()) return serve_utterances(options->serve);
  stop_on_signals(options->limit_seconds);
  if (options->check) return check(*options);
  speak(*options);
  return 0;
}
