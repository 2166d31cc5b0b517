/*
 * Reads and rewrites single values in the text of speech.conf, and picks voice names out of a
 * voice listing. Reader and writer find a key's line through the same key_of, and a value read or
 * a voice listed has to pass speech_conf_accepts. The writer puts its value in unchecked, so one
 * that speech_conf_accepts refuses would be skipped at the next read.
 */
#include "engine/speech/voice_settings.h"

#include <algorithm>

#include "engine/system/text.h"

namespace {

std::string without(std::string_view text, std::string_view dropped) {
  std::string out;
  for (char c : text) {
    if (dropped.find(c) == std::string_view::npos) out += c;
  }
  return out;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The key a line sets, as the scripts read it, or empty for a line that
// sets none.
std::string key_of(std::string_view line) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  // Blanks inside the key go too, so "SP EED = 90" sets SPEED, while "#SPEED=90" gives "#SPEED"
  // and does not match it.
  return without(line.substr(0, eq), " \t\r");
}

}  // namespace

bool speech_conf_accepts(std::string_view key, std::string_view value) {
  // An empty value has to be refused here, since the loop below would let it through.
  if (value.empty() || value.front() == '-') return false;
  bool number = key != voice_key;
  for (char c : value) {
    bool digit = c >= '0' && c <= '9';
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (number ? !digit : !(digit || letter || c == '_' || c == '+' || c == '/' || c == '-')) return false;
  }
  return true;
}

std::string speech_conf_value(const std::string& text, std::string_view key) {
  std::string found;
  for (std::string_view line : lines_of(text)) {
    if (key_of(line) != key) continue;
    std::string_view rest = line.substr(line.find('=') + 1);
    // The cut at '#' comes before the quotes are dropped, so a '#' inside quotes ends the value as
    // well.
    std::string value = without(rest.substr(0, rest.find('#')), " \t\r\"'");
    // A refused value leaves the earlier one standing: "SPEED=150" followed by "SPEED=fast" gives
    // 150.
    if (speech_conf_accepts(key, value)) found = value;
  }
  return found;
}

std::string with_speech_conf_value(const std::string& text, std::string_view key, std::string_view value) {
  // The last line that sets the key, found as [start, end) of `text`.
  std::size_t start = std::string::npos, end = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t feed = text.find('\n', at);
    std::size_t line_end = feed == std::string::npos ? text.size() : feed;
    // The key alone decides here, even if the line's old value is refused, so the new value stands
    // last and wins when read.
    if (key_of(std::string_view(text).substr(at, line_end - at)) == key) {
      start = at;
      end = line_end;
    }
    at = feed == std::string::npos ? text.size() : feed + 1;
  }
  if (start == std::string::npos) {
    std::string out = text;
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + std::string(key) + "=" + std::string(value) + "\n";
  }
  std::size_t value_at = text.find('=', start) + 1;
  while (value_at < end && (text[value_at] == ' ' || text[value_at] == '\t')) ++value_at;
  // The search may run on into a later line or find nothing; the minimum keeps the value within
  // its own line. With 120, "SPEED = 150  # slow" becomes "SPEED = 120  # slow".
  std::size_t value_end = std::min(text.find('#', value_at), end);
  while (value_end > value_at && is_blank(text[value_end - 1])) --value_end;
  return text.substr(0, value_at) + std::string(value) + text.substr(value_end);
}

std::vector<std::string> voices_in_listing(const std::string& listing) {
  std::vector<std::string> voices;
  bool heading = true;
  for (std::string_view line : lines_of(listing)) {
    if (heading) {  // "Pty Language Age/Gender VoiceName File Other Languages"
      heading = false;
      continue;
    }
    std::size_t at = 0;
    auto priority = next_word(line, at);
    auto language = next_word(line, at);
    if (!priority || !language) continue;
    std::string voice(*language);
    if (speech_conf_accepts(voice_key, voice) && std::find(voices.begin(), voices.end(), voice) == voices.end()) {
      voices.push_back(voice);
    }
  }
  return voices;
}
