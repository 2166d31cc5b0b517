// The simulator's board: which item is on offer (the one painted red last),
// so that the session knows where the scan is. What an item says, the
// simulated person knows only from the speech scripts' arguments; this board
// draws and keeps nothing.
#pragma once

#include "engine/view/view.h"

class SimBoard final : public BoardView {
 public:
  void lock() override {}
  void unlock() override {}
  void paint(WidgetRef w, Colour c) override;
  void set_text(WidgetRef, const std::string&) override {}

  // The widget painted red last, and a count that grows with every red paint:
  // a new count is a new item on offer.
  WidgetRef on_offer() const { return on_offer_; }
  unsigned long offer_count() const { return offer_count_; }

 private:
  WidgetRef on_offer_{WidgetKind::group_button, 0};
  unsigned long offer_count_ = 0;
};
