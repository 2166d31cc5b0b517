#include "tools/speak/speaker_service.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/system/owned_fd.h"
#include "tools/speak/audible_part.h"
#include "tools/speak/sound_out.h"
#include "tools/speak/speak_options.h"
#include "tools/speak/speaker_address.h"
#include "tools/speak/utterance_request.h"
#include "tools/speak/voice.h"

namespace {

// A run writes its request as soon as it has connected; one that does not
// within this time is given up, so that it holds nobody else up.
constexpr int request_wait_ms = 2000;
// The sound stream is closed after this long without an utterance, so that
// the sound device may go to sleep while nobody is speaking.
constexpr int idle_ms = 10000;

bool read_all(int fd, char* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, request_wait_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    ssize_t n = recv(fd, into + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<UtteranceRequest> read_request(int fd) {
  std::string head(request_length_bytes, '\0');
  if (!read_all(fd, head.data(), head.size())) return std::nullopt;
  std::optional<std::uint32_t> length = request_length(head);
  if (!length) return std::nullopt;
  std::string body(*length, '\0');
  if (!read_all(fd, body.data(), body.size())) return std::nullopt;
  return parse_request(body);
}

bool own_user(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

class Speaker {
 public:
  Speaker() : voice_(VoiceSettings{}) {}

  // Says it as kivo-speaker would; what it cannot say (no voice, no sound
  // device) it leaves unsaid, as kivo-speaker does.
  void say(const SpeakOptions& options, int listener) {
    if (!voice_.use(options.voice) || options.text.empty()) return;
    std::optional<Audio> audio = voice_.say(options.text, options.ssml);
    if (!audio) return;
    Audio heard = audible_part(*audio, std::min(options.gap_ms, longest_gap_ms));
    if (!out_) out_ = open_sound_out(voice_.rate());
    // A device that failed is opened again for the next utterance.
    if (out_ && !out_->play(heard, listener)) out_.reset();
  }

  bool sound_open() const { return out_ != nullptr; }
  void close_sound() { out_.reset(); }

 private:
  Voice voice_;
  std::unique_ptr<SoundOut> out_;
};

// One run's utterance; the run hears back only once it has been heard. A
// check or a WAV file is left to the run itself.
void serve_run(Speaker& speaker, int run) {
  if (!own_user(run)) return;
  std::optional<UtteranceRequest> request = read_request(run);
  if (!request) return;
  std::optional<SpeakOptions> options = speak_options(*request);
  if (!options || options->check || !options->wav.empty() || !options->serve.empty()) return;
  speaker.say(*options, run);
  char heard = utterance_heard;
  send(run, &heard, 1, MSG_NOSIGNAL);
}

// Whether standard input has ended (or, read by hand, was closed).
bool board_gone() {
  char bytes[64];
  ssize_t n;
  do {
    n = read(STDIN_FILENO, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  return n <= 0;
}

}  // namespace

int serve_utterances(const std::string& address) {
  std::signal(SIGPIPE, SIG_IGN);
  std::optional<SocketAddress> at = socket_address(address);
  OwnedFd listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!at || listening.get() < 0 ||
      bind(listening.get(), reinterpret_cast<const sockaddr*>(&at->address), at->length) != 0 ||
      listen(listening.get(), 8) != 0) {
    std::fprintf(stderr, "kivo-speaker: cannot listen at %s\n", address.c_str());
    return 1;
  }
  Speaker speaker;
  for (;;) {
    pollfd fds[2] = {{listening.get(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    int ready = poll(fds, 2, speaker.sound_open() ? idle_ms : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) speaker.close_sound();
    if (fds[1].revents != 0 && board_gone()) break;
    if ((fds[0].revents & POLLIN) != 0) {
      OwnedFd run(accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (run.get() >= 0) serve_run(speaker, run.get());
    }
  }
  if (address.front() != '@') unlink(address.c_str());
  return 0;
}
