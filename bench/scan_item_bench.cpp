// What the board adds to every scanned item: the time from the end of one
// dwell to the start of the next item's speech script. Scanner::pass() runs
// on a board that only keeps colours and texts, with a dwell that returns at
// once and the real spawning runner starting an instant ./playit.sh. A runner
// wrapped around it timestamps each start of a script; the dwell's sleep
// timestamps the end of each dwell.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/config/config.h"
#include "engine/config/profile.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/scanner.h"
#include "engine/scanning/sentence.h"
#include "engine/speech/speech.h"
#include "engine/switch/input.h"
#include "engine/system/process_runner.h"
#include "engine/view/view.h"
#include "support/bench_env.h"
#include "support/bench_main.h"
#include "support/log_generator.h"

namespace {

using namespace bench;

// Keeps what the engine sets; the lock is the toolkit's in the real board and
// nothing here.
class PlainBoard final : public BoardView {
 public:
  void lock() override {}
  void unlock() override {}
  void paint(WidgetRef w, Colour c) override { colours_[key(w)] = c; }
  void set_text(WidgetRef w, const std::string& text) override {
    std::size_t width = std::string::npos;
    if (w.kind == WidgetKind::prediction_field) width = field_width;
    if (w.kind == WidgetKind::sentence_box) width = sentence_width;
    texts_[key(w)] = text.substr(0, width);
  }

 private:
  static long key(WidgetRef w) { return static_cast<long>(w.kind) * 100 + w.index; }
  std::map<long, Colour> colours_;
  std::map<long, std::string> texts_;
};

// The dwell's end and the next start of a program, as seen by the engine.
struct Stamps {
  Clock::time_point dwell_end;
  bool pending = false;
  bool press_next_dwell = false;
  std::vector<double> gap_ms;         // dwell end -> next program started
  std::vector<double> roundtrip_ms;   // start -> end of one instant script
  std::vector<std::string> gap_next;  // the program that ended each gap
  std::string last_next;              // that of the gap taken last
  Board* board = nullptr;             // the board whose switch is pressed
};
Stamps stamps;

// KIVO_BENCH_TRACE=1 prints every program start and dwell.
bool tracing() {
  static const bool on = std::getenv("KIVO_BENCH_TRACE") != nullptr;
  return on;
}

class TimingRunner final : public ProcessRunner {
 public:
  int run(const Argv& argv, Limit limit, const RunPlace& place) override {
    auto t = Clock::now();
    if (tracing()) {
      std::fprintf(report(), "run %s %s (dwell ended before it: %d, stage %u)\n", argv[0].c_str(),
                   argv.size() > 1 ? argv[1].c_str() : "", stamps.pending,
                   stamps.board ? static_cast<unsigned>(stamps.board->scan().stage) : 0u);
    }
    if (stamps.pending) {
      stamps.gap_ms.push_back(std::chrono::duration<double, std::milli>(t - stamps.dwell_end).count());
      stamps.pending = false;
      stamps.gap_next.push_back(argv[0] + (argv.size() > 1 ? " " + argv[1] : ""));
    }
    int rc = spawning_runner().run(argv, limit, place);
    if (argv[0] == "./playit.sh") stamps.roundtrip_ms.push_back(ms_since(t));
    return rc;
  }
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override {
    return spawning_runner().run_pipelines(pipelines, limit, place);
  }
};

void dwell_sleep(unsigned) {
  if (tracing()) std::fprintf(report(), "dwell%s\n", stamps.press_next_dwell ? " with a press" : "");
  if (stamps.press_next_dwell) {
    stamps.press_next_dwell = false;
    stamps.board->input().press();  // a switch press
  }
  stamps.dwell_end = Clock::now();
  stamps.pending = true;
}

// A working directory as the board's, with instant speech scripts and a
// 30-day log folder for the items that query or update it.
class Setup {
 public:
  Setup() : work_("kivo-scan") {
    copy_tree(prepared_folder(30), work_.path());
    copy_word_lists(work_.path());
    write_instant_script(work_.path() / "playit.sh");
    write_instant_script(work_.path() / "doneit.sh");
    in_ = std::make_unique<InDir>(work_.path());
    // The built-in groups, word mode.
    engine_.emplace(fs::path(), BoardSurfaces{board_, runner_, dwell_sleep});
    Board& b = *engine_;
    b.config().wait_time = 100;  // one poll per dwell
    b.set_user(bench_user, "users/" + bench_user);
    b.usage_log().open(
        (fs::path(b.dir_name()) / "logs" / newest_daily_file(work_.path() / b.dir_name() / "logs").filename())
            .string());
    stamps.board = &b;
    reset();
  }
  ~Setup() {
    stamps.board = nullptr;
    engine_.reset();
    in_.reset();
  }

  void reset() {
    Board& b = *engine_;
    b.scan() = ScanModel{};
    b.sentence() = SentenceBuffer{};
    b.speech().send_next_to_finished_sentence_script(false);
    b.prediction().clear();
    board_ = PlainBoard{};
    BoardLock lock(board_);
    static const char* const fixed[6] = {" ", " ", " ", "BACK", "DONE", "ERASE"};
    for (int i = 0; i < 6; ++i) board_.set_text(widget::single_label(i), fixed[i]);
    board_.set_text(widget::sentence, " ");
    stamps.pending = false;
    stamps.press_next_dwell = false;
  }

  PlainBoard& board() { return board_; }
  Board& engine() { return *engine_; }

 private:
  TempDir work_;
  std::unique_ptr<InDir> in_;
  PlainBoard board_;
  TimingRunner runner_;
  std::optional<Board> engine_;
};

std::map<std::string, std::vector<double>> timings;
std::map<std::string, std::string> next_programs;

void finish(benchmark::State& state, const std::string& name, const std::vector<double>& v) {
  timings[name] = v;
  next_programs[name] = stamps.last_next;
  state.counters["median_ms"] = median(v);
  state.counters["p90_ms"] = percentile(v, 0.9);
  state.counters["max_ms"] = percentile(v, 1);
}

// The next gap not yet taken, running passes until there is one. One pass can
// offer more than one item (stage 4 offers DONE and then ERASE).
std::size_t gaps_taken = 0;

double next_gap(Scanner& scanner) {
  for (int guard = 0; stamps.gap_ms.size() <= gaps_taken; ++guard) {
    scanner.pass();
    if (guard > 100) throw std::runtime_error("no speech after 100 passes");
  }
  stamps.last_next = stamps.gap_next[gaps_taken];
  return stamps.gap_ms[gaps_taken++];
}

// Drops the gaps measured so far.
void forget_gaps() {
  stamps.gap_ms.clear();
  stamps.gap_next.clear();
  gaps_taken = 0;
}

// Items offered one after the other with no press: the plain cost per item.
enum class Row { groups, letters, prediction_row };

void no_press(benchmark::State& state, Row stage, std::string name) {
  Setup setup;
  Scanner scanner(setup.engine().parts());
  ScanModel& scan = setup.engine().scan();
  if (stage == Row::letters) {
    scan.stage = ::Stage::letters;
    BoardLock lock(setup.board());
    scan.letters = letter_row_of("VWX");
    for (int i = 0; i < 3; ++i) setup.board().set_text(widget::single_label(i), std::string(1, "VWX"[i]));
  } else if (stage == Row::prediction_row) {
    scan.stage = ::Stage::prediction_row;
    scan.chosen = letter_offer("W", LetterItem::third);
  }
  forget_gaps();
  std::vector<double> v;
  // The first pass of the prediction row runs the query before its first
  // item; that is a press's cost, measured below, not an item's.
  if (stage == Row::prediction_row) next_gap(scanner);
  for (auto _ : state) {
    double ms = next_gap(scanner);
    state.SetIterationTime(ms / 1000);
    v.push_back(ms);
  }
  finish(state, name, v);
}

// A press, and the time from the end of the dwell that took it to the next
// item's speech: what the selection costs on top of an item.
enum class Press { group, letter, word };

void after_press(benchmark::State& state, Press press, std::string name) {
  Setup setup;
  std::vector<double> v;
  for (auto _ : state) {
    setup.reset();
    forget_gaps();
    Scanner scanner(setup.engine().parts());
    ScanModel& scan = setup.engine().scan();
    if (press == Press::letter) {
      scan.stage = Stage::letters;
      scan.letter = LetterItem::second;  // W of VWX
      BoardLock lock(setup.board());
      scan.letters = letter_row_of("VWX");
      for (int i = 0; i < 3; ++i) setup.board().set_text(widget::single_label(i), std::string(1, "VWX"[i]));
    } else if (press == Press::word) {
      scan.stage = Stage::prediction_row;
      scan.chosen = letter_offer("W", LetterItem::third);
      next_gap(scanner);  // the query, then field 0 on offer
    }
    // Only the gap after the pressed dwell counts.
    forget_gaps();
    stamps.pending = false;
    stamps.press_next_dwell = true;
    double ms = next_gap(scanner);
    state.SetIterationTime(ms / 1000);
    v.push_back(ms);
  }
  finish(state, name, v);
}

void instant_script(benchmark::State& state) {
  Setup setup;
  std::vector<double> v;
  for (auto _ : state) {
    auto t0 = Clock::now();
    spawning_runner().run({"./playit.sh", "a"});
    double ms = ms_since(t0);
    state.SetIterationTime(ms / 1000);
    v.push_back(ms);
  }
  stamps.last_next = "-";
  finish(state, "instant ./playit.sh, start to end", v);
}

// One word line written to today's log, as the selection of a word writes it
// (the log is flushed and synced to the disk for every line).
void log_line(benchmark::State& state) {
  Setup setup;
  std::vector<double> v;
  for (auto _ : state) {
    auto t0 = Clock::now();
    setup.engine().usage_log().write_line("W %s \n", "WATER");
    double ms = ms_since(t0);
    state.SetIterationTime(ms / 1000);
    v.push_back(ms);
  }
  stamps.last_next = "-";
  finish(state, "write_log_line (one word line)", v);
}

void summary() {
  std::fprintf(report(),
               "\nPer-item cost, dwell end -> next speech script started (median; target < 2 ms per item):\n");
  for (const auto& [name, v] : timings) {
    bool item = name.rfind("item:", 0) == 0;
    std::fprintf(report(), "  %-44s median %7.3f ms  p90 %7.3f  max %7.3f  %s  (next: %s)\n", name.c_str(), median(v),
                 percentile(v, 0.9), percentile(v, 1), item ? (median(v) < 2 ? "PASS" : "FAIL") : "(info)",
                 next_programs[name].c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto reg = [](const std::string& name, auto fn, auto... args) {
    bool item = name.rfind("item:", 0) == 0;
    benchmark::RegisterBenchmark(("scan/" + name).c_str(), fn, args..., name)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(iterations(item ? 300 : 100));
  };
  reg("item: groups (stage 1)", no_press, Row::groups);
  reg("item: letters + DONE/ERASE (stages 2, 4)", no_press, Row::letters);
  reg("item: prediction row (stage 3)", no_press, Row::prediction_row);
  reg("press: group -> first letter", after_press, Press::group);
  reg("press: letter W -> prediction row, 30d", after_press, Press::letter);
  reg("press: word -> DONE, 30d", after_press, Press::word);
  benchmark::RegisterBenchmark("scan/instant ./playit.sh, start to end", instant_script)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(iterations(300));
  benchmark::RegisterBenchmark("scan/write_log_line (one word line)", log_line)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(iterations(100));
  return benchmark_main(
      argc, argv, [] { prepared_folder(30); }, summary);
}
