/*
 * Sorts commands by their first argument: the two speech scripts go to the callback, the others to
 * the spawning runner.
 */
#include "tools/sim/sim_runner.h"

bool is_speech(const Argv& argv) { return !argv.empty() && (argv[0] == "./playit.sh" || argv[0] == "./doneit.sh"); }

int SimRunner::run(const Argv& argv, Limit limit, const RunPlace& place) {
  if (!is_speech(argv)) return spawning_runner().run(argv, limit, place);
  if (on_speech) on_speech(argv);
  // Speech reports success at once, even with no callback set.
  return 0;
}

PipelinesResult SimRunner::run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) {
  return spawning_runner().run_pipelines(pipelines, limit, place);
}
