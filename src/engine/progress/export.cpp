/*
 * Writes a progress report as JSON or CSV, and a single day as readable text. The two data formats
 * walk one shared table of numeric fields, so their names and order agree, and each adds the date
 * before it and the cue after it. Their numbers go through one formatter that rounds to three
 * decimals. A figure that is absent becomes null in JSON, an empty column in CSV and a dash in the
 * readable rates and shares.
 */
#include "engine/progress/export.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace {

using Field = std::pair<const char*, std::function<std::optional<double>(const DayFigures&)>>;

// The fields of a day after its date, in the order both texts give them.
const std::vector<Field>& day_fields() {
  // Built once, on first use. A name here is both the JSON key and the CSV heading, so renaming or
  // moving an entry changes both outputs.
  static const std::vector<Field> fields = {
      {"sentences", [](const DayFigures& f) { return std::optional<double>(f.sentences); }},
      {"words", [](const DayFigures& f) { return std::optional<double>(f.words); }},
      {"characters", [](const DayFigures& f) { return std::optional<double>(f.characters); }},
      {"presses", [](const DayFigures& f) { return std::optional<double>(f.presses); }},
      {"words_per_minute", [](const DayFigures& f) { return f.words_per_minute; }},
      {"characters_per_minute", [](const DayFigures& f) { return f.characters_per_minute; }},
      {"presses_per_word", [](const DayFigures& f) { return f.presses_per_word; }},
      {"presses_per_character", [](const DayFigures& f) { return f.presses_per_character; }},
      {"predicted_word_share", [](const DayFigures& f) { return f.predicted_word_share; }},
      {"recalled_sentence_share", [](const DayFigures& f) { return f.recalled_sentence_share; }},
      {"corrections_per_100", [](const DayFigures& f) { return f.corrections_per_100; }},
      {"late_press_share", [](const DayFigures& f) { return f.late_press_share; }},
      {"seconds_scanning", [](const DayFigures& f) { return std::optional<double>(f.seconds_scanning); }},
      {"seconds_resting", [](const DayFigures& f) { return std::optional<double>(f.seconds_resting); }},
      {"time", [](const DayFigures& f) { return f.time; }},
      {"time_groups", [](const DayFigures& f) { return f.time_groups; }},
      {"next", [](const DayFigures& f) { return f.next_words ? std::optional<double>(*f.next_words) : std::nullopt; }},
  };
  return fields;
}

// The length of the well-formed UTF-8 character at `at` (not overlong, no
// surrogate, at most U+10FFFF), or 0 when the bytes there are not one.
std::size_t utf8_character_length(const std::string& text, std::size_t at) {
  // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  // Bytes 0x80 to 0xbf only continue a character, 0xc0 and 0xc1 could only start overlong forms,
  // and 0xf5 and above would pass U+10FFFF; all of these give 0.
  std::size_t length = lead < 0x80                    ? 1
                       : lead >= 0xc2 && lead <= 0xdf ? 2
                       : lead >= 0xe0 && lead <= 0xef ? 3
                       : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                      : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return 0;
  }
  unsigned char second = length > 1 ? byte(at + 1) : 0;
  // The second byte settles what the lead leaves open: after 0xe0 a low one is overlong, after
  // 0xed a high one is a surrogate, after 0xf0 a low one is overlong, and after 0xf4 a high one
  // passes U+10FFFF.
  bool overlong_or_surrogate = (lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) ||
                               (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f);
  return overlong_or_surrogate ? 0 : length;
}

// A JSON string of `text`; a byte that is not part of a UTF-8 character (a
// folder name in another encoding, say) is the replacement character, so that
// the file stays valid JSON.
std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = utf8_character_length(text, at);
    auto c = static_cast<unsigned char>(text[at]);
    if (length == 0) {
      out += "\\ufffd";
      // Stepping over one byte only lets the next be tried as a start: a lone 0xe9 before "!" is
      // replaced and the "!" is kept.
      length = 1;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
      out += escaped.data();
    } else {
      out.append(text, at, length);
    }
    at += length;
  }
  return out + '"';
}

std::string json_value(const std::optional<double>& value) { return value ? plain_number(*value) : "null"; }

}  // namespace

std::string iso_date(std::chrono::year_month_day day) {
  std::array<char, 16> text{};
  // The padding to fixed widths makes dates with four-digit years sort as text in day order.
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text.data();
}

std::string plain_number(double value) {
  double rounded = std::round(value * 1000) / 1000;
  // Rounding -0.0004 gives negative zero, which equals 0; assigning 0 drops the sign, so "-0" is
  // never printed.
  if (rounded == 0) rounded = 0;
  std::array<char, 64> text{};
  // Without a precision, to_chars writes the fewest digits that read back as the same double, so
  // 0.667 stays 0.667. It uses a point in every locale, which JSON needs and which keeps CSV
  // columns apart. If the buffer is too small, the result is empty.
  auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed);
  std::string out(text.data(), error == std::errc() ? end : text.data());
  return out;
}

// More than three decimals have no effect, since plain_number rounds to three.
std::string short_number(double value, int decimals) {
  double unit = std::pow(10, decimals);
  std::string number = plain_number(std::round(value * unit) / unit);
  // Zeros are trimmed only after a point, so that 100 does not become 1.
  if (number.find('.') != std::string::npos) {
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
  }
  return number;
}

std::string report_json(const ProgressReport& r) {
  std::string out = "{\"user\": " + json_string(r.user) + ", \"days\": [";
  for (std::size_t i = 0; i < r.days.size(); ++i) {
    out += i == 0 ? "\n  " : ",\n  ";
    out += "{\"date\": \"" + iso_date(r.days[i].date) + "\"";
    for (const auto& [name, value] : day_fields())
      out += std::string(", \"") + name + "\": " + json_value(value(r.days[i]));
    // The cue is text, so it cannot come from the numeric field table; an empty one is written as
    // null.
    out += ", \"cue\": " + (r.days[i].cue.empty() ? std::string("null") : json_string(r.days[i].cue));
    out += "}";
  }
  out += r.days.empty() ? "]" : "\n]";
  out += ", \"advice\": {\"time\": " + json_value(r.advice.time) + ", \"reason\": " + json_string(r.advice.reason) +
         "}}\n";
  return out;
}

std::string report_csv(const ProgressReport& r) {
  std::string out = "date";
  for (const auto& field : day_fields()) out += std::string(",") + field.first;
  out += ",cue\n";
  for (const DayFigures& day : r.days) {
    out += iso_date(day.date);
    for (const auto& field : day_fields()) {
      auto value = field.second(day);
      // The comma is written even without a value, so that later columns stay under their
      // headings.
      out += ',' + (value ? plain_number(*value) : std::string());
    }
    out += ',' + day.cue + '\n';
  }
  return out;
}

std::string day_summary(const DayFigures& d) {
  // One decimal; two for the presses per word and character, small numbers
  // whose tenths alone say too little (0.85, not 0.8).
  auto shown = [](const std::optional<double>& v, double scale = 1, int decimals = 1) {
    // The scale is applied before rounding: a share of 0.1234 with scale 100 shows as 12.3.
    return v ? short_number(*v * scale, decimals) : "-";
  };
  std::string out = iso_date(d.date) + "\n";
  out += std::to_string(d.sentences) + " sentences, " + std::to_string(d.words) + " words, " +
         std::to_string(d.characters) + " characters (blanks not counted), " + std::to_string(d.presses) + " presses\n";
  out += "Words per minute " + shown(d.words_per_minute) + ", characters per minute " + shown(d.characters_per_minute) +
         " (" + std::to_string(d.pauses) + " pauses over 60 s, " + short_number(d.seconds_paused, 1) +
         " s, left out)\n";
  // The scale of 1 is spelled out only to reach the decimals argument after it.
  out += "Presses per word " + shown(d.presses_per_word, 1, 2) + ", per character " +
         shown(d.presses_per_character, 1, 2) + "\n";
  out += "Words from the predictions " + shown(d.predicted_word_share, 100) + " %, recalled sentences " +
         shown(d.recalled_sentence_share, 100) + " %\n";
  out += "ERASE and UNDO per 100 selections " + shown(d.corrections_per_100) + ", late presses " +
         shown(d.late_press_share, 100) + " %\n";
  // Both durations are held in seconds and shown in minutes: 90 s reads as 1.5 min.
  out += "Scanning " + short_number(d.seconds_scanning / 60, 1) + " min, resting " +
         short_number(d.seconds_resting / 60, 1) + " min\n";
  // A day without a dwell time gets no settings line at all, rather than one of dashes.
  if (d.time) {
    // In the words of aac.conf, so that a change is looked up where it was made.
    out += "Settings: time " + short_number(*d.time, 1) + " s, time_groups " + short_number(*d.time_groups, 1) +
           " s, cue " + d.cue + ", next " + std::to_string(d.next_words.value_or(0)) + "\n";
  }
  return out;
}
