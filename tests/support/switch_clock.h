// A clock for the switch that stands where the test puts it.
#pragma once

#include "engine/switch/filter.h"

class TestSwitchClock final : public SwitchClock {
 public:
  std::chrono::milliseconds now() override { return at; }
  std::chrono::milliseconds at{0};
};
