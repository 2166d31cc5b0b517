// What a journal line costs the scanning thread: each call that the board
// makes at a press, a selection and a change of the sentence, timed one by
// one into a journal folder on the temporary file system, as the board
// would write it. KIVO_BENCH_TINY=1 runs a few lines only.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/journal/journal.h"
#include "engine/scanning/offer.h"
#include "support/bench_board.h"
#include "support/bench_env.h"

namespace {

using namespace bench;

double time_one(Board& board, void (*call)(Board&)) {
  auto start = Clock::now();
  call(board);
  return ms_since(start);
}

void press_line(Board& board) {
  board.scan().stage = Stage::groups;
  board.scan().group.move_on();
  board.journal().item_offered();
  board.journal().switch_pressed();
  board.journal().press(static_cast<int>(board.scan().stage), position_on_offer(board.scan()));
}

void selection_line(Board& board) {
  board.scan().stage = Stage::groups;
  board.journal().selection(SelectionKind::group, board.sentence());
}

void length_line(Board& board) {
  board.sentence().current_index = 1;
  board.sentence().entries[0] = "WATER";
  board.journal().sentence_changed(board.sentence(), board.config().spell_mode == 1);
}

}  // namespace

int main() {
  bool tiny = std::getenv("KIVO_BENCH_TINY") != nullptr;
  int lines = tiny ? 100 : 20000;
  TempDir dir("kivo-journal-bench");
  fs::create_directories(dir.path() / "users" / "ann");
  BenchBoard bench_board;
  Board& board = bench_board.board;
  board.journal().start((dir.path() / "users" / "ann").string(), board.config().journal_days, board.journal_start());

  struct Event {
    const char* name;
    void (*call)(Board&);
    std::vector<double> ms;
  };
  std::vector<Event> events = {{"press", press_line, {}}, {"select", selection_line, {}}, {"length", length_line, {}}};
  for (int i = 0; i < lines; ++i) {
    for (Event& e : events) e.ms.push_back(time_one(board, e.call));
  }
  board.journal().close();

  std::fprintf(report(), "journal line cost on the scanning thread, %d lines of each kind:\n", lines);
  std::vector<double> all;
  for (const Event& e : events) {
    std::fprintf(report(), "  %-7s median %.4f ms, 99th percentile %.4f ms\n", e.name, median(e.ms),
                 percentile(e.ms, 99));
    all.insert(all.end(), e.ms.begin(), e.ms.end());
  }
  double m = median(all);
  std::fprintf(report(), "  all     median %.4f ms (limit 0.1 ms): %s\n", m, m < 0.1 ? "within" : "OVER");
  return 0;
}
