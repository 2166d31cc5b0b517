// What kivo-speak says, as samples: 16-bit mono at the voice's rate.
#pragma once

#include <cstdint>
#include <vector>

struct Audio {
  int rate = 22050;
  std::vector<std::int16_t> samples;

  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};
