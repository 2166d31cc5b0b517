// A board under test that is scanned pass by pass: every spoken item is noted
// with the widgets red at that moment, and a scripted press is made while its
// item is spoken.
#pragma once

#include <string>
#include <vector>

#include "engine/scanning/scanner.h"
#include "support/engine_fixture.h"

// "F1" for prediction field 1, "S4" for single button 4, "G0" for the first
// group button, "MORE", "BACK".
inline std::string item_name(const WidgetRef& w) {
  switch (w.kind) {
    case WidgetKind::prediction_field: return "F" + std::to_string(w.index);
    case WidgetKind::more_button: return "MORE";
    case WidgetKind::back_button: return "BACK";
    case WidgetKind::single_button: return "S" + std::to_string(w.index);
    case WidgetKind::group_button: return "G" + std::to_string(w.index);
    default: return "?";
  }
}

class OfferedItemsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runner_.on_run = [this](const Argv& argv) {
      if (argv[0] != "./playit.sh" && argv[0] != "./doneit.sh") return;
      std::string on_offer;
      for (const auto& w : board_.red()) on_offer += (on_offer.empty() ? "" : "+") + item_name(w);
      offered_.push_back(on_offer);
      spoken_.push_back(argv.size() > 1 ? argv[1] : "");
      for (auto& p : presses_) {
        if (p.item == on_offer && ++p.seen == p.nth) press();
      }
    };
  }

  // A press while `item` (as item_name names what is red) is spoken for the
  // `nth` time.
  void press_on(const std::string& item, int nth = 1) { presses_.push_back({item, nth}); }

  // Runs passes and returns what each spoken item had on offer.
  std::vector<std::string> run(int passes) {
    offered_.clear();
    spoken_.clear();
    for (int i = 0; i < passes; ++i) scanner_.pass();
    return offered_;
  }

  struct Press {
    std::string item;
    int nth;
    int seen = 0;
  };
  Scanner scanner_{engine_.parts()};
  std::vector<Press> presses_;
  std::vector<std::string> offered_;
  std::vector<std::string> spoken_;
};
