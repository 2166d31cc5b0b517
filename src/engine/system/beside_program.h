// A program that runs beside the board for as long as the board wants it (a
// server of the board's own), started by the process runner. It never
// outlives the board: its standard input is a pipe from the board, which
// ends when the board ends however it ends, and it is made to stop then.
// It runs in a process group of its own, so a kill of a speech run's group
// never reaches it, and it is always waited for.
#pragma once

#include <chrono>
#include <sys/types.h>

class BesideProgram {
 public:
  // `pid`: the started child, alone in its group; `pipe`: the writing end
  // of its standard input, now this object's.
  BesideProgram(pid_t pid, int pipe);
  // Stops it as stop() does.
  ~BesideProgram();
  BesideProgram(const BesideProgram&) = delete;
  BesideProgram& operator=(const BesideProgram&) = delete;

  // Whether it still runs; one that has ended (a crash) is waited for here.
  bool running();
  // Closes its standard input, and asks one that has not ended by itself
  // soon after to end (SIGTERM); one that has not ended `grace` after that
  // is killed with its group. Returns once it has been waited for.
  void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
  pid_t pid() const { return pid_; }

 private:
  void close_pipe();
  bool ended_within(std::chrono::milliseconds time);

  pid_t pid_;
  int pipe_;
  bool waited_ = false;
};
