// kivo-speak: says one utterance of the board and returns once it has been
// heard. The speech scripts start it with the settings they read from
// speech.conf. While the board runs, its persistent speaker (kivo-speaker,
// started by the board, at the address in KIVO_SPEAKER) says it, so that a
// run loads neither espeak-ng's voice nor a sound library; otherwise, and
// for the check and a WAV file, this run becomes kivo-speaker, from beside
// this program, which says it in this process. (The persistent speaker's
// voice carries the phase of its slight pitch flutter from one utterance to
// the next; a WAV file stays exactly what a run of its own makes.)
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/system/help_option.h"
#include "tools/speak/speak_options.h"
#include "tools/speak/speaker_address.h"
#include "tools/speak/speaker_client.h"

namespace {

const char* const usage =
    "usage: kivo-speak [--voice V] [--speed WPM] [--pitch P] [--amplitude A] [--gap-ms MS] [--limit S]\n"
    "                  [--ssml] [--wav FILE] [--check] -- TEXT\n";

// The check's status when there is nothing to check with.
constexpr int cannot_play = 5;

// A run stopped by its limit or by a signal has said what it could: like the
// speech scripts, it ends with status 0. Its end closes the connection to
// the speaker, which stops the sound.
void stop(int) { _exit(0); }

void stop_on_signals(unsigned limit_seconds) {
  for (int signal : {SIGALRM, SIGHUP, SIGINT, SIGTERM}) std::signal(signal, stop);
  if (limit_seconds > 0) alarm(limit_seconds);
}

std::string own_folder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string self(path, static_cast<std::size_t>(n));
  return self.substr(0, self.rfind('/'));
}

// This run becomes kivo-speaker with the same arguments.
int speak_here(char** argv, bool checking) {
  alarm(0);
  std::string speaker = own_folder() + "/kivo-speaker";
  argv[0] = const_cast<char*>("kivo-speaker");
  execv(speaker.c_str(), argv);
  std::fprintf(stderr, "kivo-speak: cannot start %s\n", speaker.c_str());
  return checking ? cannot_play : 0;
}

}  // namespace

int main(int argc, char** argv) {
  answer_help_or_version(argc, argv, "kivo-speak", usage);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<SpeakOptions> options = speak_options(args);
  if (!options) {
    std::fputs(usage, stderr);
    return 2;
  }
  const char* address = std::getenv(speaker_variable);
  if (!options->check && options->wav.empty() && options->serve.empty() && address != nullptr && *address != '\0') {
    stop_on_signals(options->limit_seconds);
    if (heard_through_speaker(address, args)) return 0;
  }
  return speak_here(argv, options->check);
}
