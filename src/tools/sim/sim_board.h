// The simulator's board: it draws and keeps nothing. Where the scan is, the
// session learns from the board's events; what an item says, the simulated
// person knows only from the speech scripts' arguments.
#pragma once

#include "engine/view/view.h"

class SimBoard final : public BoardView {
 public:
  void lock() override {}
  void unlock() override {}
  void paint(WidgetRef, Colour) override {}
  void set_text(WidgetRef, const std::string&) override {}
};
