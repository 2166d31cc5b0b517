// A board's working directory: the folder that its files are named from and
// that its outside programs run in. The engine names every file as it is
// named from there ("users/ann/logs/", "res.txt"), so the command lines,
// traces and messages are the same wherever the folder is; only the opening
// of a file resolves its name.
#pragma once

#include <filesystem>
#include <string>

#include "engine/system/process_runner.h"

class WorkingDirectory {
 public:
  // An empty `dir` is the program's own working directory.
  WorkingDirectory(std::filesystem::path dir, ProcessRunner& runner, const StopRequest* stop = nullptr)
      : runner_(&runner), place_{std::move(dir), stop} {}

  // The name by which the engine opens the file `name`.
  std::string at(const std::string& name) const { return place_.resolve(name); }
  const std::filesystem::path& path() const { return place_.dir; }

  // A file here that holds settings not this board's: the login could not
  // replace it with the user's (a folder that cannot be written), so the
  // board reads none there. An empty name withholds nothing.
  void withhold(const std::string& name) { withheld_ = name; }
  const std::string& withheld() const { return withheld_; }
  bool withholds(const std::string& name) const { return !withheld_.empty() && name == withheld_; }

  // Whether the program `name` would be found for a run from here.
  bool has_program(const std::string& name) const { return program_installed(name, place_); }

  ProcessRunner& runner() const { return *runner_; }
  void set_runner(ProcessRunner& runner) { runner_ = &runner; }

  int run(const Argv& argv, Limit limit = utility_limit) const { return runner_->run(argv, limit, place_); }
  // With `environment` on top of the board's own.
  int run(const Argv& argv, Limit limit, const Environment& environment) const {
    if (environment.empty()) return run(argv, limit);
    RunPlace place = place_;
    place.environment = environment;
    return runner_->run(argv, limit, place);
  }
  std::unique_ptr<BesideProgram> start_beside(const Argv& argv) const { return runner_->start_beside(argv, place_); }
  RunOutcome run_leaving_nothing(const Argv& argv, Limit limit = utility_limit) const {
    return runner_->run_leaving_nothing(argv, limit, place_);
  }
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit = utility_limit) const {
    return runner_->run_pipelines(pipelines, limit, place_);
  }
  PipelinesResult run_pipeline(const Pipeline& pipeline, Limit limit = utility_limit) const {
    return run_pipelines({pipeline}, limit);
  }
  // A fixed command line that carries no value from the user, a file or the
  // configuration, run by "sh -c".
  int run_shell(const std::string& fixed_command, Limit limit = utility_limit) const {
    return run({"sh", "-c", fixed_command}, limit);
  }

 private:
  ProcessRunner* runner_;
  RunPlace place_;
  std::string withheld_;
};
