#include "tools/speak/audible_part.h"

#include <algorithm>
#include <cstdlib>

namespace {

// -72 dB below full scale: the voice's own silences are exact zeros, and
// nothing this quiet is heard.
constexpr int quietest_sound = 8;

bool heard(std::int16_t sample) { return std::abs(static_cast<int>(sample)) > quietest_sound; }

}  // namespace

Audio audible_part(const Audio& audio, int gap_ms) {
  Audio out;
  out.rate = audio.rate;
  auto first = std::find_if(audio.samples.begin(), audio.samples.end(), heard);
  if (first == audio.samples.end()) return out;
  auto last = std::find_if(audio.samples.rbegin(), audio.samples.rend(), heard).base();
  long long gap = static_cast<long long>(std::max(gap_ms, 0)) * audio.rate / 1000;
  out.samples.reserve(static_cast<std::size_t>(last - first) + static_cast<std::size_t>(gap));
  out.samples.assign(first, last);
  out.samples.resize(out.samples.size() + static_cast<std::size_t>(gap), 0);
  return out;
}
