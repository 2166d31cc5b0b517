// The process runner of a simulation: the speech scripts are not run but
// handed to the simulation (which counts their time on its clock and lets the
// person press while they speak); every other program runs for real.
#pragma once

#include <functional>

#include "engine/system/process_runner.h"

class SimRunner final : public ProcessRunner {
 public:
  using ProcessRunner::run;
  using ProcessRunner::run_pipelines;
  int run(const Argv& argv, Limit limit, const RunPlace& place) override;
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override;

  std::function<void(const Argv&)> on_speech;
};

// Whether `argv` runs one of the working directory's speech scripts.
bool is_speech(const Argv& argv);
