#include "tools/speak/sound_out.h"

#include <alsa/asoundlib.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <pulse/simple.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The sound server's buffer for the stream: an item's whole audio fits, so
// that it is written at once and the server plays it without waking this
// process again. Playing starts when it is full or drained; a longer text
// is written as the buffer empties.
constexpr pa_usec_t buffered_ms = 2000;

// Whether the socket `listener` has hung up; -1 never does.
bool hung_up(int listener) {
  if (listener < 0) return false;
  pollfd fd{listener, POLLRDHUP, 0};
  int ready;
  do {
    ready = poll(&fd, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Audio is written in pieces of this many milliseconds, so that a hang-up is
// heard between them when the writing waits for the device (a text longer
// than the sound server's buffer, every text on ALSA).
constexpr int piece_ms = 250;

bool is_socket(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool sound_server_there() {
  if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string dir = runtime != nullptr && *runtime != '\0' ? runtime : "/run/user/" + std::to_string(getuid());
  return is_socket(dir + "/pulse/native") || is_socket("/run/pulse/native") || is_socket("/var/run/pulse/native");
}

class ServerOut : public SoundOut {
 public:
  explicit ServerOut(pa_simple* stream) : stream_(stream) {}
  ~ServerOut() override { pa_simple_free(stream_); }
  ServerOut(const ServerOut&) = delete;
  ServerOut& operator=(const ServerOut&) = delete;

  bool play(const Audio& audio, int listener) override {
    int error = 0;
    std::size_t piece = static_cast<std::size_t>(audio.rate) * piece_ms / 1000;
    for (std::size_t at = 0; at < audio.samples.size(); at += piece) {
      if (hung_up(listener)) return pa_simple_flush(stream_, &error) == 0;
      std::size_t count = std::min(piece, audio.samples.size() - at);
      if (pa_simple_write(stream_, audio.samples.data() + at, count * sizeof(audio.samples[0]), &error) < 0) {
        return false;
      }
    }
    if (listener < 0) return pa_simple_drain(stream_, &error) == 0;
    return drain_unless_hung_up(listener);
  }

 private:
  // The drain returns when the server has played the last sample; it runs
  // beside this thread, which meanwhile listens for a hang-up and then
  // throws away what is left, which ends the drain.
  bool drain_unless_hung_up(int listener) {
    int drained = eventfd(0, EFD_CLOEXEC);
    if (drained < 0) return false;
    std::atomic<bool> ok{false};
    std::thread drain([this, drained, &ok] {
      int error = 0;
      ok = pa_simple_drain(stream_, &error) == 0;
      std::uint64_t one = 1;
      ssize_t ignored = write(drained, &one, sizeof one);
      (void)ignored;
    });
    pollfd fds[2] = {{drained, POLLIN, 0}, {listener, POLLRDHUP, 0}};
    for (;;) {
      if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
      if (fds[0].revents != 0) break;
      if ((fds[1].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
        int error = 0;
        pa_simple_flush(stream_, &error);
        break;
      }
    }
    drain.join();
    close(drained);
    return ok;
  }

  pa_simple* stream_;
};

std::unique_ptr<SoundOut> server_out(int rate) {
  pa_sample_spec sample_format{};
  sample_format.format = PA_SAMPLE_S16LE;
  sample_format.channels = 1;
  sample_format.rate = static_cast<std::uint32_t>(rate);
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(buffered_ms * 1000, &sample_format));
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  pa_simple* stream =
      pa_simple_new(nullptr, "kivo", PA_STREAM_PLAYBACK, nullptr, "speech", &sample_format, nullptr, &buffer, &error);
  if (stream == nullptr) return nullptr;
  return std::make_unique<ServerOut>(stream);
}

class DeviceOut : public SoundOut {
 public:
  explicit DeviceOut(snd_pcm_t* pcm) : pcm_(pcm) {}
  ~DeviceOut() override { snd_pcm_close(pcm_); }
  DeviceOut(const DeviceOut&) = delete;
  DeviceOut& operator=(const DeviceOut&) = delete;

  bool play(const Audio& audio, int listener) override {
    const std::int16_t* at = audio.samples.data();
    auto left = static_cast<snd_pcm_uframes_t>(audio.samples.size());
    auto piece = static_cast<snd_pcm_uframes_t>(audio.rate) * piece_ms / 1000;
    while (left > 0) {
      if (hung_up(listener)) {
        snd_pcm_drop(pcm_);
        return snd_pcm_prepare(pcm_) == 0;
      }
      snd_pcm_sframes_t written = snd_pcm_writei(pcm_, at, std::min(left, piece));
      if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
      if (written < 0) return false;
      at += written;
      left -= static_cast<snd_pcm_uframes_t>(written);
    }
    // A drained device is prepared again for the next audio.
    return snd_pcm_drain(pcm_) == 0 && snd_pcm_prepare(pcm_) == 0;
  }

 private:
  snd_pcm_t* pcm_;
};

std::unique_ptr<SoundOut> device_out(int rate) {
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
  // 0.1 s of latency, resampled by ALSA where the device lacks the rate.
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, static_cast<unsigned>(rate), 1,
                         100000) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::make_unique<DeviceOut>(pcm);
}

}  // namespace

std::unique_ptr<SoundOut> open_sound_out(int rate) {
  if (sound_server_there()) {
    if (auto out = server_out(rate)) return out;
  }
  return device_out(rate);
}
