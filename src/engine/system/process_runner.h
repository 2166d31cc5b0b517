// The one place that starts outside programs. Every value reaches a program as
// one element of its argument vector; no shell sees it. Pipelines are joined
// with pipes, and every child is waited for.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/beside_program.h"

class StopRequest;

using Argv = std::vector<std::string>;
// Variables ("NAME=VALUE") that a run's programs get on top of the board's
// own environment, each in place of the board's of that name.
using Environment = std::vector<std::string>;

// Where the last program of a pipeline writes: a scratch file in the working
// directory, truncated or appended to. An empty path keeps the standard output.
struct Output {
  std::string path;
  bool append = false;
};

// Programs joined by pipes, the first reading nothing, the last writing to
// `output`.
struct Pipeline {
  std::vector<Argv> stages;
  Output output;
};

// How long a run may take before its programs are killed; zero waits as long
// as it takes (an editor that the user is working in).
using Limit = std::chrono::milliseconds;
inline constexpr Limit no_limit{0};
inline constexpr Limit utility_limit{30000};

// Where the programs of a run work: each child starts in `dir` (the program's
// own working directory when it is empty), and the outputs and a program named
// with a '/' are found from there, so that every command line stays what it
// would be in that directory. A stop requested of `stop` kills them; without
// one nothing stops them but their limit.
struct RunPlace {
  std::filesystem::path dir;
  const StopRequest* stop = nullptr;
  Environment environment = {};
  // `name` as found from `dir`: an absolute name stays as it is.
  std::string resolve(const std::string& name) const;
};

// What became of a run of pipelines.
struct PipelinesResult {
  // For each pipeline, for each of its programs: the exit status, or -1 when
  // the program could not be started or was ended by a signal.
  std::vector<std::vector<int>> statuses;
  // An output file could not be opened or a program could not be started.
  bool start_failed = false;
  // The programs were killed at the time limit or because the board stops:
  // their outputs are cut off wherever they were.
  bool killed = false;

  // Every program started and ran to its own end, so every output is whole
  // (whatever the programs' exit statuses say about their work).
  bool complete() const { return !start_failed && !killed; }
  // complete(), and every program after the first of each pipeline exited
  // with 0: the first (a grep, which exits 1 when nothing matched) may fail
  // without cutting what the others made of its output.
  bool complete_after_first() const;
};

// How one program's run ended, in more words than run()'s status.
struct RunOutcome {
  // The exit status; -1 when the program did not exit by itself.
  int status = -1;
  bool start_failed = false;
  // Killed at the limit or because the board stops.
  bool killed = false;
  // The signal that ended it otherwise (a crash); 0 when none did.
  int signal = 0;
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs one program in `place`, found on the search path unless the name
  // holds a '/', and waits for it. The exit status, or -1 when it could not
  // be started, was killed or timed out. Once a stop is requested nothing
  // more starts, and a running program is killed with its process group.
  virtual int run(const Argv& argv, Limit limit, const RunPlace& place) = 0;
  // Starts every pipeline at once and waits for all of them; at the limit,
  // or on a stop request, all of them are killed.
  virtual PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) = 0;
  // Runs one program as run() does, says how it ended, and once it has ended
  // kills whatever it left running in its process group: a check that must
  // leave nothing behind. A runner that starts no real process answers from
  // run().
  virtual RunOutcome run_leaving_nothing(const Argv& argv, Limit limit, const RunPlace& place);
  // Starts one program in `place` that runs beside the board until it is
  // stopped (see beside_program.h), its standard output going nowhere.
  // Nothing when it could not be started, or the runner starts no real
  // process.
  virtual std::unique_ptr<BesideProgram> start_beside(const Argv& argv, const RunPlace& place);

  // In the program's own working directory, without a stop.
  int run(const Argv& argv, Limit limit = utility_limit) { return run(argv, limit, RunPlace{}); }
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit = utility_limit) {
    return run_pipelines(pipelines, limit, RunPlace{});
  }
  PipelinesResult run_pipeline(const Pipeline& pipeline, Limit limit = utility_limit) {
    return run_pipelines({pipeline}, limit);
  }
  // A fixed command line that carries no value from the user, a file or the
  // configuration, run by "sh -c".
  int run_shell(const std::string& fixed_command, Limit limit = utility_limit) {
    return run({"sh", "-c", fixed_command}, limit);
  }
};

// Whether a program of that name would be found (on the search path unless
// the name holds a '/'), so that a missing one can be said before it is
// needed. A name with a '/' is found from the place's folder.
bool program_installed(const std::string& name, const RunPlace& place);

// The runner that starts real processes. It waits in the kernel on process
// descriptors; where the kernel has none (before Linux 5.3, some emulators and
// sandboxes) a run waits as polling_runner() does.
ProcessRunner& spawning_runner();
// The same runner waiting without process descriptors: it looks at its
// children every few milliseconds, with the same limit and stop.
ProcessRunner& polling_runner();
