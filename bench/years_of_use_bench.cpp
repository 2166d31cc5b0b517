// Years of daily use: the board's start (retention included) and the
// prediction row over the log folders that 1, 3 and 5 years leave behind,
// with the du total read with its unit (the board as it is) and read as its
// leading figure only (the board before folders past 1 MB were pruned again:
// 1.5M read as 1). All six folders take turns in every iteration; each
// benchmark's time is the board's as it is after five years, its counters
// give every folder's median. Every case runs in C.UTF-8 and in en_US.UTF-8
// (where it is installed), the locale of a user's device.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/config/profile.h"
#include "engine/logs/retention.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/scan_model.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "engine/system/text.h"
#include "support/bench_board.h"
#include "support/bench_env.h"
#include "support/bench_main.h"
#include "support/locales.h"
#include "support/log_generator.h"

namespace {

using namespace bench;

// KIVO_BENCH_TINY=1: "years" of three days and one iteration, so that a test
// can run every case once in seconds.
bool tiny() {
  const char* s = std::getenv("KIVO_BENCH_TINY");
  return s && *s && std::string(s) != "0";
}
int days_per_year() { return tiny() ? 3 : 365; }
int iterations() {
  if (tiny()) return 1;
  const char* s = std::getenv("KIVO_BENCH_ITERATIONS");
  return s && std::atoi(s) > 0 ? std::atoi(s) : 20;
}

const std::vector<int> years = {1, 3, 5};
// The locale of a user's device beside C.UTF-8: the ranking in the program
// orders by its collation there. Each case runs in one locale from start to
// end, as a board does.
const std::vector<std::string> wanted_locales = {"C.UTF-8", "en_US.UTF-8"};
std::vector<std::string> locales() {
  std::vector<std::string> installed;
  for (const auto& name : wanted_locales) {
    if (locale_installed(name)) installed.push_back(name);
  }
  return installed;
}
const std::vector<std::string> queries = {"S", "W", "WA", " "};
std::string query_name(const std::string& q) { return q == " " ? "SENTENCE" : q; }

// The old reading of the du total, put around the real runner: the figure
// before the unit is written back as kilobytes, so "1.5M" reads as 1K and
// "51M" as 51K, and the retention decides as it did.
class LeadingFigureOnly final : public ProcessRunner {
 public:
  int run(const Argv& argv, Limit limit, const RunPlace& place) override {
    return spawning_runner().run(argv, limit, place);
  }
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override {
    PipelinesResult ok = spawning_runner().run_pipelines(pipelines, limit, place);
    for (const auto& p : pipelines) {
      if (p.stages.empty() || p.stages.front().front() != "du" || p.output.path.empty()) continue;
      // The output is named as the board names it, from its working
      // directory.
      std::string output = place.resolve(p.output.path);
      std::string total = read_file(output);
      int figure = leading_int(total, -1);
      if (figure >= 0) write_file(output, std::to_string(figure) + "K\n");
    }
    return ok;
  }
};

struct Reading {
  const char* name;
  bool old;
};
const Reading readings[] = {{"with-unit", false}, {"leading-figure", true}};

// The runner of a reading, for the boards that read with it.
class ReadingInForce {
 public:
  explicit ReadingInForce(const Reading& r) : old_reading_(r.old) {}
  ReadingInForce(const ReadingInForce&) = delete;
  ReadingInForce& operator=(const ReadingInForce&) = delete;

  ProcessRunner& runner() { return old_reading_ ? static_cast<ProcessRunner&>(old_) : spawning_runner(); }

 private:
  bool old_reading_;
  LeadingFigureOnly old_;
};

// The folders of one reading, after 1, 3 and 5 years: kept under the data
// folder between runs (in tiny mode, in a temporary folder for this run).
std::unique_ptr<TempDir> tiny_root;
fs::path readings_root() {
  if (!tiny()) return data_dir() / "years";
  if (!tiny_root) tiny_root = std::make_unique<TempDir>("kivo-years");
  return tiny_root->path();
}
fs::path snapshot(const Reading& r, int year) {
  return readings_root() / r.name / (std::to_string(year * days_per_year()) + "d");
}
// Named for the first day: folders built from a later one are not these.
fs::path complete_mark(const Reading& r) { return readings_root() / r.name / "complete-from-2020"; }

// Five years that end before today: the board's start leaves a log folder
// unpruned while its newest file is dated after the clock, so days simulated
// past today would never be pruned.
std::tm first_day() { return morning_of(2020, 2, 3); }

// Builds one reading's folders day by day, retention at each day's start
// with that reading, in a child process: both readings are built at once.
pid_t start_generating(const Reading& r) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  int status = 0;
  try {
    TempDir work("kivo-years-work");
    UsagePlan plan;
    plan.days = years.back() * days_per_year();
    plan.first_day = first_day();
    std::vector<int> snapshot_days;
    for (int y : years) snapshot_days.push_back(y * days_per_year());
    ReadingInForce reading(r);
    auto lines = generate_log_folders(work.path(), plan, snapshot_days, readings_root() / r.name, reading.runner());
    std::ofstream mark(complete_mark(r));
    for (const auto& l : lines) mark << l << "\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cannot build the %s folders: %s\n", r.name, e.what());
    status = 1;
  }
  std::fflush(nullptr);
  _exit(status);
}

void prepare_folders() {
  std::vector<pid_t> children;
  auto t0 = Clock::now();
  for (const auto& r : readings) {
    if (fs::exists(complete_mark(r))) continue;
    fs::create_directories(readings_root() / r.name);
    std::fprintf(report(), "Building %d days of use, retention reading the du total %s, under %s...\n",
                 years.back() * days_per_year(), r.old ? "as its leading figure" : "with its unit",
                 (readings_root() / r.name).c_str());
    std::fflush(report());
    children.push_back(start_generating(r));
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("building the folders failed");
  }
  if (!children.empty()) std::fprintf(report(), "  (built in %.1f s, both at once)\n", ms_since(t0) / 1000);
  for (const auto& r : readings) {
    std::fprintf(report(), "%s:\n", r.name);
    std::ifstream mark(complete_mark(r));
    for (std::string line; std::getline(mark, line);) std::fprintf(report(), "  %s\n", line.c_str());
  }
  std::fflush(report());
}

// A working directory holding a copy of one snapshot and the word lists.
struct Workdir {
  TempDir dir{"kivo-years"};
  Workdir(const Reading& r, int year) {
    copy_tree(snapshot(r, year), dir.path());
    copy_word_lists(dir.path());
  }
};

const std::string logdir = "users/" + bench_user + "/logs/";

// What the board's start does with the log folder before the board shows:
// retention, the dictionary made sure of, today's log opened.
void board_start(Board& board) {
  maintain_userlogs(board.dir(), board.trace(), logdir);
  board.dir().run({"touch", logdir + "dict.txt"});
  board.usage_log().open(logdir + log_file_name(std::time(nullptr)));
}

int first_page(Board& board, const std::string& query) {
  int n = board.prediction().init_query(board.dir_name(), query);
  for (int pos = 1; pos <= 4; ++pos) (void)board.prediction().run_query(pos);
  return n;
}

std::map<std::string, std::vector<double>> timings;

std::string key(const std::string& what, const std::string& locale, const Reading& r, int year) {
  return what + "/" + locale + "/" + r.name + "/" + std::to_string(year) + "y";
}

// Every folder: each age with each reading. All of them take turns in every
// iteration, in an order that changes, so that all meet the same load of the
// machine and the ages can be compared.
struct Folder {
  const Reading* reading;
  int year;
};
std::vector<Folder> every_folder() {
  std::vector<Folder> folders;
  for (int year : years) {
    for (const auto& r : readings) folders.push_back({&r, year});
  }
  return folders;
}
std::size_t in_turn(std::size_t k, long turn, std::size_t n) { return (k + static_cast<std::size_t>(turn)) % n; }

// The benchmark's own time: the board as it is, after five years.
bool reported(const Folder& f) { return !f.reading->old && f.year == years.back(); }

void set_counters(benchmark::State& state, const std::string& what, const std::string& locale) {
  for (const auto& f : every_folder()) {
    state.counters[std::string(f.reading->old ? "figure" : "unit") + "_" + std::to_string(f.year) + "y_ms"] =
        median(timings[key(what, locale, *f.reading, f.year)]);
  }
}

// A start on a fresh copy of every folder in every iteration.
void start_case(benchmark::State& state, const std::string& locale) {
  LocaleInForce in_force(locale);
  auto folders = every_folder();
  long turn = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < folders.size(); ++k) {
      const Folder& f = folders[in_turn(k, turn, folders.size())];
      Workdir w(*f.reading, f.year);
      ReadingInForce reading(*f.reading);
      BenchBoard b(w.dir.path(), reading.runner());
      auto t0 = Clock::now();
      board_start(b.board);
      double ms = ms_since(t0);
      b.board.usage_log().close();
      timings[key("start", locale, *f.reading, f.year)].push_back(ms);
      if (reported(f)) state.SetIterationTime(ms / 1000);
    }
    ++turn;
  }
  set_counters(state, "start", locale);
}

// The prediction row on each folder as the board's start leaves it.
void prediction_case(benchmark::State& state, const std::string& q, const std::string& locale) {
  LocaleInForce in_force(locale);
  const std::string what = "prediction " + query_name(q);
  auto folders = every_folder();
  std::vector<std::unique_ptr<Workdir>> dirs;
  std::vector<std::unique_ptr<BenchBoard>> boards;
  for (const auto& f : folders) {
    dirs.push_back(std::make_unique<Workdir>(*f.reading, f.year));
    ReadingInForce reading(*f.reading);
    BenchBoard start(dirs.back()->dir.path(), reading.runner());
    board_start(start.board);
    start.board.usage_log().close();
    boards.push_back(std::make_unique<BenchBoard>(dirs.back()->dir.path()));
    boards.back()->board.set_user(bench_user, "users/" + bench_user);
    timings[key(what, locale, *f.reading, f.year)].clear();
  }
  long turn = 0;
  int n = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < folders.size(); ++k) {
      std::size_t i = in_turn(k, turn, folders.size());
      auto t0 = Clock::now();
      n = first_page(boards[i]->board, q);
      double ms = ms_since(t0);
      timings[key(what, locale, *folders[i].reading, folders[i].year)].push_back(ms);
      if (reported(folders[i])) state.SetIterationTime(ms / 1000);
    }
    ++turn;
  }
  state.counters["entries"] = n;
  set_counters(state, what, locale);
}

// The medians of one measure at every age with both readings, and how the
// board as it is grows from one year to five (the prediction row's target:
// at most 1.3 times).
constexpr double growth_target = 1.3;
void summary_row(const std::string& what, const std::string& locale, bool target) {
  std::fprintf(report(), "  %-20s", what.c_str());
  for (int year : years) {
    std::fprintf(report(), " %9.2f %9.2f ", median(timings[key(what, locale, readings[0], year)]),
                 median(timings[key(what, locale, readings[1], year)]));
  }
  double one = median(timings[key(what, locale, readings[0], years.front())]);
  double five = median(timings[key(what, locale, readings[0], years.back())]);
  double ratio = one > 0 ? five / one : 0;
  std::fprintf(report(), " %6.2f  %s\n", ratio, !target ? "" : ratio <= growth_target ? "<=1.3x PASS" : "<=1.3x FAIL");
}

void summary() {
  std::fprintf(report(),
               "\nMedians in ms; \"unit\": the du total read with its unit, \"figure\": read as its"
               " leading figure only.\n");
  for (const auto& name : wanted_locales) {
    if (!locale_installed(name)) std::fprintf(report(), "%s: not installed, not run\n", name.c_str());
  }
  for (const auto& locale : locales()) {
    std::fprintf(report(), "%s\n  %-20s", locale.c_str(), "");
    for (int year : years) std::fprintf(report(), " %8dy unit/figure", year);
    std::fprintf(report(), "  5y/1y (unit)\n");
    summary_row("start", locale, false);
    for (const auto& q : queries) summary_row("prediction " + query_name(q), locale, true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& locale : locales()) {
    std::string start = "start/" + locale;
    benchmark::RegisterBenchmark(start.c_str(), start_case, locale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations());
    for (const auto& q : queries) {
      std::string name = "prediction/" + locale + "/" + query_name(q);
      benchmark::RegisterBenchmark(name.c_str(), prediction_case, q, locale)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(iterations());
    }
  }
  return benchmark_main(argc, argv, prepare_folders, summary);
}
