// The ways of ranking beyond the counts, at a year of daily use: the word
// list's frequencies, the recalled sentences by recency (all of them, and
// those a kept prefix begins), and the row in the context of the previous
// word, each against the row as the counts give it on the same folder. Each
// benchmark's time is one first page (init_query and four run_query). Before
// timing, the memory that the frequencies hold is measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/logs/log_folder.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/next_words.h"
#include "engine/prediction/prediction.h"
#include "engine/prediction/word_frequencies.h"
#include "engine/system/files.h"
#include "support/bench_board.h"
#include "support/bench_env.h"
#include "support/bench_main.h"
#include "support/log_generator.h"

namespace {

using namespace bench;

constexpr int year = 365;
const fs::path frequencies_file = fs::path(std::string(word_frequencies_file));

struct Way {
  const char* name;
  std::string query;
  bool frequencies;
  RecallOrder recall;
  bool context;
};

// The word that began most sentences of the folder: the previous word of the
// context cases.
std::string most_common_first_word() {
  UnreadableLogs unreadable;
  const WorkingDirectory dir(prepared_folder(year), spawning_runner());
  std::vector<std::string> texts;
  for (const auto& file : log_files(dir, "users/" + bench_user + "/logs/", unreadable))
    texts.push_back(read_file(dir.at(file)));
  std::vector<std::string_view> views(texts.begin(), texts.end());
  auto first = next_words(views, "", 1);
  return first.empty() ? "" : first.front();
}

std::string previous;

const std::vector<Way> ways = {
    {"counts/W", "W", false, RecallOrder::by_count, false},
    {"frequencies/W", "W", true, RecallOrder::by_count, false},
    {"frequencies/WA", "WA", true, RecallOrder::by_count, false},
    {"recall_by_count/SENTENCE", " ", false, RecallOrder::by_count, false},
    {"recall_recent/SENTENCE", " ", false, RecallOrder::by_recency, false},
    {"recall_recent/SENTENCE-I", " I", false, RecallOrder::by_recency, false},
    {"counts/WA", "WA", false, RecallOrder::by_count, false},
    {"context/WA", "WA", false, RecallOrder::by_count, true},
    {"context_and_frequencies/WA", "WA", true, RecallOrder::by_count, true},
};

void way_case(benchmark::State& state, const Way& way) {
  TempDir dir{"kivo-ways"};
  copy_tree(prepared_folder(year), dir.path());
  copy_word_lists(dir.path());
  if (way.frequencies) {
    fs::copy_file(runtime_dir() / frequencies_file, dir.path() / frequencies_file,
                  fs::copy_options::overwrite_existing);
  }
  BenchBoard b(dir.path());
  Board& board = b.board;
  board.set_user(bench_user, "users/" + bench_user);
  board.usage_log().open("users/" + bench_user + "/logs/" + log_file_name(std::time(nullptr)));
  QueryWays query_ways{way.recall, way.context ? previous : "", ""};
  int n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    n = board.prediction().init_query(board.dir_name(), way.query, query_ways);
    for (int pos = 1; pos <= 4; ++pos) (void)board.prediction().run_query(pos);
    state.SetIterationTime(ms_since(t0) / 1000);
  }
  board.usage_log().close();
  state.counters["entries"] = n;
}

long resident_kb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void before() {
  std::fprintf(report(), "folder of a year: %s\n",
               describe_folder(prepared_folder(year) / "users" / bench_user / "logs").c_str());
  previous = most_common_first_word();
  std::fprintf(report(), "previous word of the context cases: %s\n", previous.c_str());
  std::string path = (runtime_dir() / frequencies_file).string();
  long before_kb = resident_kb();
  WordFrequencies frequencies;
  const FrequencyTable* table = frequencies.of_file(path);
  std::fprintf(report(), "the word list's frequencies: %zu words, %ld kB resident while held (file and table)\n",
               table ? table->size() : 0, resident_kb() - before_kb);
  std::fflush(report());
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& way : ways) {
    std::string name = std::string("ways/year/") + way.name;
    benchmark::RegisterBenchmark(name.c_str(), way_case, way)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations(30));
  }
  return benchmark_main(argc, argv, before, [] {});
}
