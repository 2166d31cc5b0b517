// Starting one child process, as posix_spawn does, for the process runner.
#pragma once

#include <sys/types.h>

// Everything the child is to be given, made before it starts: until its exec
// the child shares the caller's memory and may neither allocate nor lock.
struct ChildSetup {
  const char* file = nullptr;  // the program, as execve takes it
  char* const* argv = nullptr;
  char* const* envp = nullptr;
  const char* dir = nullptr;  // where it starts; nullptr keeps the caller's
  int in = -1;                // its standard input; -1 keeps the caller's
  int out = -1;               // its standard output; -1 keeps the caller's
  pid_t group = 0;            // the process group it joins; 0 makes its own
};

// Starts the child and returns its pid once it has run its exec. In the child
// every descriptor but 0, 1 and 2 is closed, the signal mask is empty, SIGPIPE
// and every signal that has a handler here are back at their defaults, and
// other ignored signals stay ignored. -1 (errno set) when it could not be
// started, the exec's failure among it; such a child has been waited for.
pid_t start_child(const ChildSetup& setup);
