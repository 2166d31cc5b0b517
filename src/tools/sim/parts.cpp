/*
 * Cuts the corpus into consecutive slices, simulates them concurrently under one configuration
 * file and sums their totals. Slices find their logs by the index of their first sentence, so the
 * snapshots must have been taken every part_size sentences.
 */
#include "tools/sim/parts.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/system/files.h"

namespace fs = std::filesystem;

namespace {

struct Part {
  SimOptions options;
  std::vector<std::string> corpus;
  Totals totals;
  std::exception_ptr failed;
};

}  // namespace

Totals simulate_in_parts(const PartsRun& how, const std::vector<std::string>& corpus, const std::string& conf,
                         SpeechDurations& durations) {
  fs::path dir = fs::path(how.snapshot_dir) / "parts";
  fs::create_directories(dir);
  std::string conf_path = (dir / "aac.conf").string();
  if (!write_file(conf_path, conf)) throw std::runtime_error("cannot write " + conf_path);

  std::vector<Part> parts;
  // part_size must be at least 1, or start never advances.
  for (std::size_t start = 0; start < corpus.size(); start += how.part_size) {
    Part part;
    part.options = how.shared;
    part.options.config = conf_path;
    part.options.trace = false;
    // With 10 sentences and part_size 4, parts start at 0, 4 and 8; the last two read folders "4"
    // and "8", the first keeps the shared logs.
    if (start > 0) part.options.logs = (fs::path(how.snapshot_dir) / std::to_string(start)).string();
    for (std::size_t i = start; i < corpus.size() && i < start + how.part_size; ++i) part.corpus.push_back(corpus[i]);
    parts.push_back(std::move(part));
  }
  {
    // Leaving this block joins the threads, so the totals are complete before they are summed.
    std::vector<std::jthread> running;
    for (auto& part : parts) {
      running.emplace_back([&part, &durations] {
        try {
          part.totals = totals_of(simulate(part.options, part.corpus, durations));
        } catch (...) {
          // An exception escaping a thread would terminate the process.
          part.failed = std::current_exception();
        }
      });
    }
  }
  Totals t;
  for (const auto& part : parts) {
    if (part.failed) std::rethrow_exception(part.failed);
    t.sentences += part.totals.sentences;
    t.words += part.totals.words;
    t.characters += part.totals.characters;
    t.presses += part.totals.presses;
    t.scan_steps += part.totals.scan_steps;
    t.seconds += part.totals.seconds;
  }
  if (t.sentences != static_cast<int>(corpus.size())) throw std::runtime_error("a part did not write its sentences");
  return t;
}
