// The next-word counts over log folders of 30 days and of a year: what a row
// of likely next words costs at every blank, the log files read whole each
// time as the board finds them (nothing of an earlier count is kept). Each
// benchmark's time is one count: the files read, the followers of one word
// counted and ranked.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/logs/log_folder.h"
#include "engine/prediction/next_words.h"
#include "engine/system/files.h"
#include "engine/system/working_directory.h"
#include "support/bench_env.h"
#include "support/bench_main.h"
#include "support/log_generator.h"

namespace {

using namespace bench;

const std::vector<int> folder_days = {30, 365};
// After what: the start of a sentence, the word that began most sentences, a
// word never written.
enum class After { start, common_word, unknown_word };
const std::vector<After> afters = {After::start, After::common_word, After::unknown_word};
const char* after_name(After a) {
  return a == After::start ? "start" : a == After::common_word ? "common_word" : "unknown_word";
}

std::string folder_name(int days) { return days == 365 ? "year" : std::to_string(days) + "d"; }

// The texts of the bench user's log files in the working directory `dir`.
std::vector<std::string> log_texts(const WorkingDirectory& dir) {
  UnreadableLogs unreadable;
  std::vector<std::string> texts;
  for (const auto& file : log_files(dir, "users/" + bench_user + "/logs/", unreadable)) {
    texts.push_back(read_file(dir.at(file)));
  }
  return texts;
}

std::string previous_word(const std::vector<std::string>& texts, After after) {
  if (after == After::start) return "";
  if (after == After::unknown_word) return "ZZNEVERWRITTEN";
  std::vector<std::string_view> views(texts.begin(), texts.end());
  auto first = next_words(views, "", 1);
  return first.empty() ? "" : first.front();
}

void count_case(benchmark::State& state, int days, After after) {
  const WorkingDirectory dir(prepared_folder(days), spawning_runner());
  std::string previous = previous_word(log_texts(dir), after);
  std::size_t found = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::vector<std::string> texts = log_texts(dir);
    std::vector<std::string_view> views(texts.begin(), texts.end());
    found = next_words(views, previous, 4).size();
    state.SetIterationTime(ms_since(t0) / 1000);
  }
  state.counters["words"] = static_cast<double>(found);
}

}  // namespace

int main(int argc, char** argv) {
  for (int days : folder_days) {
    for (After after : afters) {
      std::string name = "next_words/" + folder_name(days) + "/" + after_name(after);
      benchmark::RegisterBenchmark(name.c_str(), count_case, days, after)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(iterations(50));
    }
  }
  return benchmark_main(
      argc, argv,
      [] {
        for (int days : folder_days) {
          std::fprintf(report(), "folder %s: %s\n", folder_name(days).c_str(),
                       describe_folder(prepared_folder(days) / "users" / bench_user / "logs").c_str());
        }
      },
      [] {});
}
