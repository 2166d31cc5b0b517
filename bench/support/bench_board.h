// A board for a benchmark: over a working directory (empty: the current
// one), shown nowhere, with the real process runner unless another is given.
#pragma once

#include <filesystem>
#include <string>

#include "engine/board/board.h"

namespace bench {

// A board view that keeps nothing.
class NothingShown final : public BoardView {
 public:
  void lock() override {}
  void unlock() override {}
  void paint(WidgetRef, Colour) override {}
  void set_text(WidgetRef, const std::string&) override {}
};

struct BenchBoard {
  explicit BenchBoard(const std::filesystem::path& dir = {}, ProcessRunner& runner = spawning_runner())
      : board(dir, {view, runner}) {}
  NothingShown view;
  Board board;
};

}  // namespace bench
