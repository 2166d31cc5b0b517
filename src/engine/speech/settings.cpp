/*
 * Reads the speech settings and turns them into the time one utterance may take.
 * read_speech_settings starts from the defaults and goes through NAME=value lines, handing each
 * known value to a parser that answers nullopt for what it refuses, so a bad value leaves the
 * setting as it was. utterance_limit then combines the result with the length of the text.
 */
#include "engine/speech/settings.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/system/files.h"
#include "engine/system/text.h"

namespace {

// espeak-ng speaks no slower than 80 and no faster than 450 words per minute.
constexpr int slowest = 80;
constexpr int fastest = 450;
// A character is counted as half a word: letters are said by their names and
// every run starts the voice anew.
constexpr double characters_per_word = 2;

std::string without(std::string_view text, std::string_view dropped) {
  std::string out;
  for (char c : text) {
    if (dropped.find(c) == std::string_view::npos) out += c;
  }
  return out;
}

// A whole number of words per minute.
std::optional<int> speed_value(const std::string& value) {
  // At most six digits pass, so stoi can't overflow; clamping turns 30 into 80 and 999 into 450.
  if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::clamp(std::stoi(value), slowest, fastest);
}

// Seconds, with tenths: "5", "2.5".
std::optional<Limit> seconds_value(const std::string& value) {
  std::size_t point = value.find('.');
  std::string whole = value.substr(0, point);
  std::string tenths = point == std::string::npos ? "0" : value.substr(point + 1);
  bool digits = !whole.empty() && whole.size() <= 4 && whole.find_first_not_of("0123456789") == std::string::npos &&
                tenths.size() == 1 && tenths.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) return std::nullopt;
  // "2.5" gives 2 * 1000 + 5 * 100 = 2500 ms; "5" has its tenths filled in as 0.
  Limit limit{std::stoi(whole) * 1000 + (tenths[0] - '0') * 100};
  if (limit.count() == 0) return std::nullopt;
  return limit;
}

}  // namespace

SpeechSettings read_speech_settings(const std::string& path) {
  SpeechSettings settings;
  std::string text = read_file(path);
  for (auto line : lines_of(text)) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key = without(line.substr(0, eq), " \t\r");
    std::string_view rest = line.substr(eq + 1);
    // A '#' starts a remark and quotes are dropped, so SPEED="160" # slow yields 160.
    std::string value = without(rest.substr(0, rest.find('#')), " \t\r\"'");
    if (key == "SPEED") {
      settings.speed = speed_value(value).value_or(settings.speed);
    } else if (key == "DONE_SPEED") {
      settings.done_speed = speed_value(value).value_or(settings.done_speed);
    } else if (key == "SPEECH_LIMIT") {
      settings.extra = seconds_value(value).value_or(settings.extra);
    }
  }
  return settings;
}

Limit utterance_limit(const SpeechSettings& settings, std::size_t characters, bool finished_sentence) {
  int speed = finished_sentence ? settings.done_speed : settings.speed;
  // At speed 150 a character gets 60000 / 300 = 200 ms; 10 characters with the default extra of
  // 5000 ms make 7000 ms.
  double ms_per_character = 60000.0 / (speed * characters_per_word);
  return settings.extra + Limit{static_cast<long long>(ms_per_character * static_cast<double>(characters) + 0.5)};
}
