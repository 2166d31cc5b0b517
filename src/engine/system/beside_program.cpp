#include "engine/system/beside_program.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How often a stop looks whether the program has ended.
constexpr std::chrono::milliseconds stop_tick(5);
// How long a program is given to end by itself once its standard input has
// ended, before it is asked to.
constexpr std::chrono::milliseconds own_end(200);

}  // namespace

BesideProgram::BesideProgram(pid_t pid, int pipe) : pid_(pid), pipe_(pipe) {}

BesideProgram::~BesideProgram() { stop(); }

void BesideProgram::close_pipe() {
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
}

bool BesideProgram::running() {
  if (waited_) return false;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return true;
  waited_ = true;
  close_pipe();
  return false;
}

bool BesideProgram::ended_within(std::chrono::milliseconds time) {
  auto deadline = std::chrono::steady_clock::now() + time;
  while (running()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    usleep(static_cast<useconds_t>(std::chrono::microseconds(stop_tick).count()));
  }
  return true;
}

void BesideProgram::stop(std::chrono::milliseconds grace) {
  close_pipe();
  if (ended_within(own_end)) return;
  // Until it has been waited for, its group's number is its own.
  kill(pid_, SIGTERM);
  if (ended_within(grace)) return;
  kill(-pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  waited_ = true;
}
