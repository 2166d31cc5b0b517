/*
 * Judges a value typed for a setting and words the sentence shown beside its field. check_value
 * picks the test by the row's kind, and a test gives back an empty string for a good value, a
 * sentence otherwise. A number passes two tests: how it is written, and what the board's own
 * reading makes of it. Lists of keys and buttons go through the switch parsers, and range_text
 * words a row's limits for display.
 */
#include "engine/config/setting_value.h"

#include <cstdio>

#include "engine/config/conf_number.h"
#include "engine/config/conf_text.h"
#include "engine/switch/wiring.h"

namespace {

// %g drops trailing zeros, so 60.0 is said as "60" and 0.5 as "0.5"; it keeps six significant
// digits and turns to an exponent from a million up.
std::string number(double n) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", n);
  return text;
}

// Digits, then digits after a point of which only the first `decimals` may be
// other than 0: a number that the board reads as it looks. Short enough that
// the board keeps the whole word.
bool plainly_written(const std::string& value, int decimals) {
  constexpr std::size_t longest = 13;
  std::size_t point = value.find('.');
  // Without a point, find gives npos and point + 1 wraps to 0, which cannot equal the size because
  // the empty value is refused first. ".5" and "5." are refused here.
  if (value.empty() || value.size() > longest || point == 0 || point + 1 == value.size()) return false;
  if (point != std::string::npos && decimals == 0) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i == point) continue;
    if (!is_digit(value[i])) return false;
    // With one decimal, "1.50" has its point at 1, so the 5 at index 2 is free and what stands at
    // index 3 must be 0; "1.55" fails. A second point fails the digit test above.
    if (point != std::string::npos && i > point + static_cast<std::size_t>(decimals) && value[i] != '0') return false;
  }
  return true;
}

// Whether the board takes `value` for `row` as the number it looks like.
bool board_reads(const SettingRow& row, const std::string& value) {
  // Only a row read by its leading number has its range compared here; for the others an empty
  // result of read_number is the refusal.
  if (row.reading != NumberReading::leading) return read_number(row, value).has_value();
  double seconds = leading_number(value);
  return seconds >= row.lowest && seconds <= row.highest;
}

std::string number_problem(const SettingRow& row, const std::string& value) {
  bool seconds = row.kind == SettingKind::seconds;
  bool zero_allowed = !row.zero_means.empty();
  if (plainly_written(value, seconds ? 1 : 0) && board_reads(row, value)) return "";
  std::string zero = zero_allowed ? " (or 0 for " + std::string(row.zero_means) + ")" : "";
  return seconds ? "Give seconds from " + number(row.lowest) + " to " + number(row.highest) +
                       ", in tenths, such as 1.5" + zero
                 : "Give a whole number from " + number(row.lowest) + " to " + number(row.highest) + zero;
}

bool is_group_character(char c) {
  return (c >= 'A' && c <= 'Z') || is_digit(c) || group_signs.find(c) != std::string_view::npos;
}

// Why `c`, which a group may not hold, is refused; empty for a blank or a
// control character, which the sentence of what is wanted covers.
std::string refused_character(char c) {
  // A plain char may be signed, which would make the bytes of an accented letter negative and miss
  // the comparison with 0x80.
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) return "The board cannot show and say letters beyond A to Z yet, such as accented ones";
  if (c >= 'a' && c <= 'z') return "\"" + std::string(1, c) + "\" is a small letter, which is said as its capital is";
  if (byte > ' ' && byte < 0x7f) return "\"" + std::string(1, c) + "\" is not said in a sentence";
  return "";
}

std::string list_problem(const SettingRow& row, const std::string& value) {
  bool keys = row.kind == SettingKind::keys;
  // The length is in bytes and is tested first, so a list that is too long is not parsed at all.
  bool fits = value.size() <= row.highest &&
              (keys ? parse_switch_keys(value).has_value() : parse_switch_buttons(value).has_value());
  if (fits) return "";
  return (keys ? "Give key names separated by commas, such as space,Return"
               : "Give button numbers 1 to 9 separated by commas, such as 3") +
         std::string(", or none; at most ") + number(row.highest) + " characters";
}

}  // namespace

std::string group_label_problem(std::string_view label) {
  std::string signs;
  for (char c : group_signs) signs += (signs.empty() ? "" : " ") + std::string(1, c);
  std::string wanted =
      "1 to " + std::to_string(group_width) + " capital letters, digits or the signs " + signs + ", without blanks";
  // The first character not allowed decides the sentence, before the length is looked at:
  // "AbCDEFGH" is told of its small b, not of its length.
  for (char c : label) {
    if (is_group_character(c)) continue;
    std::string why = refused_character(c);
    return why.empty() ? "Give " + wanted : why + "; give " + wanted;
  }
  if (label.empty() || label.size() > group_width) return "Give " + wanted;
  return "";
}

std::string check_value(const SettingRow& row, const std::string& value) {
  switch (row.kind) {
    case SettingKind::seconds:
    case SettingKind::whole: return number_problem(row, value);
    case SettingKind::group: return group_label_problem(value);
    case SettingKind::keys:
    case SettingKind::buttons: return list_problem(row, value);
    case SettingKind::choice:
      for (auto choice : choices_of(row)) {
        if (value == choice) return "";
      }
      return "Choose " + range_text(row);
  }
  return "";
}

std::string range_text(const SettingRow& row) {
  switch (row.kind) {
    case SettingKind::seconds:
      return (row.zero_means.empty() ? "" : "0 (" + std::string(row.zero_means) + ") or ") + number(row.lowest) +
             " to " + number(row.highest) + " seconds";
    case SettingKind::whole: return number(row.lowest) + " to " + number(row.highest);
    case SettingKind::group: return number(row.lowest) + " to " + number(row.highest) + " characters";
    case SettingKind::keys: return "key names or none";
    case SettingKind::buttons: return "buttons 1 to 9 or none";
    case SettingKind::choice: {
      auto choices = choices_of(row);
      std::string text;
      for (std::size_t i = 0; i < choices.size(); ++i) {
        // Three choices a, b and c give "a, b or c"; testing i == 0 first keeps a lone choice free
        // of " or ".
        text += i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
      }
      return text;
    }
  }
  return "";
}
