// The prediction row: init_query followed by the four run_query fetches of a
// first page, against the same steps run as separate shell command lines the
// way a shell-based board runs them, over log folders of 1 day, 30 days and a
// year. Before timing, both are run once on copies of the same folder and
// their scratch files are compared byte for byte. Each benchmark's time is
// the program's; its counters give the medians of both and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/config/profile.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/scan_model.h"
#include "engine/system/process_runner.h"
#include "engine/system/text.h"
#include "reference/shell_reference.h"
#include "support/bench_board.h"
#include "support/bench_env.h"
#include "support/bench_main.h"
#include "support/log_generator.h"

namespace {

using namespace bench;

const std::vector<int> folder_days = {1, 30, 365};
// Word queries of one, two and three letters, common first letters, and the
// sentence query.
const std::vector<std::string> timed_queries = {"S", "T", "W", "WA", "WAT", " "};
// Checked for identical output only: no match anywhere, the number list, a
// letter that starts few words.
const std::vector<std::string> checked_only = {"ZQX", "2", "Q"};
const char* const scratch_files[] = {"res1.txt", "res.txt", "let.txt", "res2.txt", "resNo.txt", "resultAt.txt"};

std::string folder_name(int days) { return days == 365 ? "year" : std::to_string(days) + "d"; }
std::string query_name(const std::string& q) { return q == " " ? "SENTENCE" : q; }

// A working directory with the word lists and a copy of a prepared log folder.
struct Workdir {
  TempDir dir{"kivo-pred"};
  explicit Workdir(int days) {
    copy_tree(prepared_folder(days), dir.path());
    copy_word_lists(dir.path());
  }
  fs::path logs() const { return dir.path() / "users" / bench_user / "logs"; }
};

// The engine's state for one folder: the user's folder and the log stream
// on today's file, as the board has them when the prediction row starts, in
// the folder's working directory.
class Engine {
 public:
  explicit Engine(const Workdir& w) : bench_board_(w.dir.path()) {
    board().set_user(bench_user, "users/" + bench_user);
    board().usage_log().open((fs::path(board().dir_name()) / "logs" / newest_daily_file(w.logs()).filename()).string());
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Board& board() { return bench_board_.board; }

  // One first page as the prediction row fetches it.
  int first_page(const std::string& query, std::vector<std::string>* entries = nullptr) {
    int n = board().prediction().init_query(board().dir_name(), query);
    for (int pos = 1; pos <= 4; ++pos) {
      std::string s = board().prediction().run_query(pos);
      if (entries) entries->push_back(s);
    }
    return n;
  }

 private:
  BenchBoard bench_board_;
};

// The same steps as command lines, as a shell-based board runs them in the
// folder's working directory.
struct ShellBoard {
  explicit ShellBoard(const Workdir& w) : dir(w.dir.path()) {}
  int first_page(const std::string& query) { return shell_reference::first_page(query, "users/" + bench_user, dir); }
  fs::path dir;
};

std::map<std::string, std::vector<double>> timings;
std::map<std::string, std::string> identity;
std::map<std::string, int> result_counts;

std::string key(const std::string& impl, int days, const std::string& q) {
  return impl + "/" + folder_name(days) + "/" + query_name(q);
}

// Runs one query by both on copies of the same folder, `prepare` applied to
// each copy first; prints the comparison and returns whether all is the same.
bool compare_once(int days, const std::string& q, const std::string& label,
                  const std::function<void(const Workdir&)>& prepare) {
  Workdir a(days), b(days);
  if (prepare) {
    prepare(a);
    prepare(b);
  }
  int n;
  std::vector<std::string> entries;
  n = Engine(a).first_page(q, &entries);
  int shell_n = ShellBoard(b).first_page(q);
  std::string verdict;
  bool all_same = n == shell_n;
  for (const char* f : scratch_files) {
    bool same = read_all(a.dir.path() / f) == read_all(b.dir.path() / f) &&
                fs::exists(a.dir.path() / f) == fs::exists(b.dir.path() / f);
    all_same = all_same && same;
    verdict += same ? " same" : " DIFF";
  }
  result_counts[key("", days, q) + label] = n;
  std::string shown;
  for (const auto& e : entries) shown += (shown.empty() ? "" : " | ") + e;
  std::fprintf(report(), "  %-6s %-9s %8d %s%s  first page: %s%s\n", folder_name(days).c_str(), query_name(q).c_str(),
               n, verdict.c_str(), n == shell_n ? "" : (" (shell: " + std::to_string(shell_n) + ")").c_str(),
               shown.c_str(), label.empty() ? "" : ("   [" + label + "]").c_str());
  return all_same;
}

void check_outputs() {
  std::fprintf(report(), "\nScratch files of the program against the shell's (same folder, same query):\n");
  std::fprintf(report(), "  %-6s %-9s %8s  %s\n", "folder", "query", "entries", "res1 res let res2 resNo resultAt");
  for (int days : folder_days) {
    std::vector<std::string> queries = timed_queries;
    queries.insert(queries.end(), checked_only.begin(), checked_only.end());
    for (const auto& q : queries) {
      identity[key("", days, q)] = compare_once(days, q, "", nullptr) ? "identical" : "DIFFERENT";
    }
  }
  // Inputs that the shipped files do not have.
  compare_once(30, "WAT", "word list holding WATCH twice", [](const Workdir& w) {
    write_all(w.dir.path() / "dict" / "A2Zwordslist.txt", "WATCH\n", true);
    sh("sort -o '" + (w.dir.path() / "dict" / "A2Zwordslist.txt").string() + "' '" +
       (w.dir.path() / "dict" / "A2Zwordslist.txt").string() + "'");
  });
  compare_once(30, "WA", "a daily file with a NUL byte (a write cut short)", [](const Workdir& w) {
    write_all(w.logs() / "02-Jan-2025", std::string("W WAX \nW WA", 12) + std::string(1, '\0') + "\nW WAXY \n");
  });
  std::fflush(report());
}

// The program and the shell take turns, each on its own copy of the folder,
// so that both meet the same load of the machine; which goes first changes
// every iteration. The benchmark's time is the program's.
void paired_case(benchmark::State& state, int days, const std::string& q) {
  auto& pv = timings[key("program", days, q)];
  auto& sv = timings[key("shell", days, q)];
  pv.clear();
  sv.clear();
  Workdir a(days), b(days);
  Engine engine(a);
  ShellBoard shell(b);
  int n = 0;
  long turn = 0;
  for (auto _ : state) {
    double program_ms = 0;
    for (int half = 0; half < 2; ++half) {
      if ((half == 0) == (turn % 2 == 0)) {
        auto t0 = Clock::now();
        n = engine.first_page(q);
        program_ms = ms_since(t0);
        pv.push_back(program_ms);
      } else {
        auto t0 = Clock::now();
        shell.first_page(q);
        sv.push_back(ms_since(t0));
      }
    }
    ++turn;
    state.SetIterationTime(program_ms / 1000);
  }
  state.counters["entries"] = n;
  state.counters["program_ms"] = median(pv);
  state.counters["shell_ms"] = median(sv);
  state.counters["ratio"] = median(pv) / median(sv);
}

// Where the program's time goes: each batch of pipelines that init_query
// starts, timed by a runner around the real one; the rest is the program's
// own work (reading and writing the scratch files, the four fetches).
class StageTimer final : public ProcessRunner {
 public:
  int run(const Argv& argv, Limit limit, const RunPlace& place) override {
    return spawning_runner().run(argv, limit, place);
  }
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override {
    auto t0 = Clock::now();
    PipelinesResult ok = spawning_runner().run_pipelines(pipelines, limit, place);
    ms.push_back(ms_since(t0));
    return ok;
  }
  std::vector<double> ms;
};

void breakdown() {
  std::fprintf(report(),
               "\nWhere the program's time goes (medians of 15 runs; pipelines as init_query starts them):\n");
  for (int days : folder_days) {
    for (const std::string q : {"W", " "}) {
      Workdir w(days);
      Engine engine(w);
      StageTimer timer;
      engine.board().dir().set_runner(timer);
      std::vector<double> ranked, second, rest, total;
      for (int i = 0; i < 15; ++i) {
        timer.ms.clear();
        auto t0 = Clock::now();
        engine.first_page(q);
        double all = ms_since(t0);
        if (timer.ms.size() != 2) continue;
        ranked.push_back(timer.ms[0]);
        second.push_back(timer.ms[1]);
        rest.push_back(all - timer.ms[0] - timer.ms[1]);
        total.push_back(all);
      }
      engine.board().dir().set_runner(spawning_runner());
      std::fprintf(report(),
                   "  %-5s %-9s total %6.2f ms = grep|sort|uniq -c|sort -n -r|awk with grep of the word list %6.2f"
                   " + sort res2 res1|uniq -u %6.2f + own work %5.2f\n",
                   folder_name(days).c_str(), query_name(q).c_str(), median(total), median(ranked), median(second),
                   median(rest));
    }
  }
  std::fflush(report());
}

void summary() {
  std::fprintf(report(), "\nPrediction first page (init_query + 4 x run_query), medians:\n");
  std::fprintf(report(), "  %-6s %-9s %8s %11s %11s %7s  %-22s %s\n", "folder", "query", "entries", "program ms",
               "shell ms", "ratio", "target", "output");
  for (int days : folder_days) {
    for (const auto& q : timed_queries) {
      auto p = timings.find(key("program", days, q));
      auto s = timings.find(key("shell", days, q));
      if (p == timings.end() || s == timings.end() || p->second.empty() || s->second.empty()) continue;
      double pm = median(p->second), smed = median(s->second), ratio = pm / smed;
      bool ok = ratio <= 0.6;
      std::string target = ok ? "ratio<=0.6 PASS" : "ratio<=0.6 FAIL";
      if (days == 365 && q != " ") target += pm <= 30 ? ", <=30ms PASS" : ", <=30ms FAIL";
      std::fprintf(report(), "  %-6s %-9s %8d %11.2f %11.2f %7.3f  %-22s %s\n", folder_name(days).c_str(),
                   query_name(q).c_str(), result_counts[key("", days, q)], pm, smed, ratio, target.c_str(),
                   identity[key("", days, q)].c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int days : folder_days) {
    for (const auto& q : timed_queries) {
      std::string name = "prediction/" + folder_name(days) + "/" + query_name(q);
      benchmark::RegisterBenchmark(name.c_str(), paired_case, days, q)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(iterations(40));
    }
  }
  return benchmark_main(
      argc, argv,
      [] {
        for (int days : folder_days) prepared_folder(days);
        check_outputs();
        breakdown();
      },
      summary);
}
