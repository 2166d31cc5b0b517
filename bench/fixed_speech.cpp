// A stand-in for the board's speech scripts that takes a known time: it sleeps
// $KIVO_BENCH_SPEECH_MS milliseconds (100 unless set) and appends one line
// "START_NS END_NS TEXT" (CLOCK_MONOTONIC, from its first instruction in
// main to just before it exits) to speech.stamps in the working directory.
// It is linked statically, so that what it costs before main is little more
// than the exec itself; that part, and the line's write, count as the
// board's time, not as speech.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long long now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  long long start = now_ns();
  const char* ms_text = std::getenv("KIVO_BENCH_SPEECH_MS");
  long ms = ms_text ? std::atol(ms_text) : 100;
  int fd = open("speech.stamps", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  timespec wake{};
  clock_gettime(CLOCK_MONOTONIC, &wake);
  wake.tv_sec += ms / 1000;
  wake.tv_nsec += (ms % 1000) * 1000000;
  if (wake.tv_nsec >= 1000000000) {
    wake.tv_nsec -= 1000000000;
    ++wake.tv_sec;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) != 0) {
  }
  char line[256];
  int n = std::snprintf(line, sizeof line, "%lld %lld %.64s\n", start, now_ns(), argc > 1 ? argv[1] : "-");
  if (fd >= 0 && n > 0) {
    if (write(fd, line, static_cast<std::size_t>(n)) < 0) return 1;
  }
  return 0;
}
