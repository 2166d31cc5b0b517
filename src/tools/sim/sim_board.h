// The board that the simulated person looks at: it keeps the texts the engine
// shows and which item is on offer (the one painted red last), and draws
// nothing.
#pragma once

#include <map>
#include <string>

#include "engine/board/view.h"

class SimBoard final : public BoardView {
 public:
  SimBoard();
  void lock() override {}
  void unlock() override {}
  void paint(WidgetRef w, Colour c) override;
  void set_text(WidgetRef w, const std::string& text) override;
  // What the person sees on a label or field.
  std::string text(WidgetRef w) const;

  // The widget painted red last, and a count that grows with every red paint:
  // a new count is a new item on offer.
  WidgetRef on_offer() const { return on_offer_; }
  unsigned long offer_count() const { return offer_count_; }

 private:
  static long key(WidgetRef w) { return static_cast<long>(w.kind) * 100 + w.index; }
  std::map<long, std::string> texts_;
  WidgetRef on_offer_{WidgetKind::group_button, 0};
  unsigned long offer_count_ = 0;
};
