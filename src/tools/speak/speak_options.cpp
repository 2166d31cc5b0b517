/*
 * Reads the arguments once from left to right, so a repeated option keeps its last value. Anything
 * not understood discards the whole result. The persistent speaker parses a run's request with the
 * same function, so both read it alike.
 */
#include "tools/speak/speak_options.h"

#include <charconv>

namespace {

// The end check refuses trailing characters: "12a" stops at 'a' and gives nothing, as does a
// number too big for int.
std::optional<int> whole_number(const std::string& text, int high) {
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || n < 0 || n > high) {
    return std::nullopt;
  }
  return n;
}

}  // namespace

std::optional<SpeakOptions> speak_options(const std::vector<std::string>& args) {
  SpeakOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // With "--" at index 0 and three arguments, 0 + 2 < 3 refuses the second text.
      if (i + 2 < args.size()) return std::nullopt;
      if (i + 1 < args.size()) o.text = args[i + 1];
      return o;
    }
    if (a == "--ssml") {
      o.ssml = true;
      continue;
    }
    if (a == "--check") {
      o.check = true;
      continue;
    }
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string& value = args[++i];
    // Tried on every value; a failure matters only to the numeric options below.
    std::optional<int> number = whole_number(value, 100000);
    if (a == "--voice" && !value.empty()) {
      o.voice.voice = value;
    } else if (a == "--wav" && !value.empty()) {
      o.wav = value;
    } else if (a == "--serve" && !value.empty()) {
      o.serve = value;
    } else if (a == "--speed" && number) {
      o.voice.speed = *number;
    } else if (a == "--pitch" && number) {
      o.voice.pitch = *number;
    } else if (a == "--amplitude" && number) {
      o.voice.amplitude = *number;
    } else if (a == "--gap-ms" && number) {
      o.gap_ms = *number;
    } else if (a == "--limit" && number) {
      o.limit_seconds = static_cast<unsigned>(*number);
    } else {
      return std::nullopt;
    }
  }
  return o;
}
