#include "engine/config/setting_value.h"

#include <cstdio>

#include "engine/config/conf_number.h"
#include "engine/config/conf_text.h"

namespace {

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
  if (value.empty() || value.size() > longest || point == 0 || point + 1 == value.size()) return false;
  if (point != std::string::npos && decimals == 0) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i == point) continue;
    if (!is_digit(value[i])) return false;
    if (point != std::string::npos && i > point + static_cast<std::size_t>(decimals) && value[i] != '0') return false;
  }
  return true;
}

// Whether the board takes `value` for `row` as the number it looks like.
bool board_reads(const SettingRow& row, const std::string& value) {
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

std::string group_problem(const SettingRow& row, const std::string& value) {
  bool fits = !value.empty() && value.size() <= row.highest;
  for (unsigned char c : value) {
    if (c <= ' ' || c == 0x7f) fits = false;
  }
  return fits ? "" : "Give 1 to " + number(row.highest) + " letters, digits or signs, without blanks";
}

}  // namespace

std::string check_value(const SettingRow& row, const std::string& value) {
  switch (row.kind) {
    case SettingKind::seconds:
    case SettingKind::whole: return number_problem(row, value);
    case SettingKind::group: return group_problem(row, value);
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
    case SettingKind::choice: {
      auto choices = choices_of(row);
      std::string text;
      for (std::size_t i = 0; i < choices.size(); ++i) {
        text += i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
      }
      return text;
    }
  }
  return "";
}
