/*
 * Decides whether the text typed for a setting fits its row of the setting table, and words the
 * row's range for people. check_value picks a check by the row's kind and gives back an empty
 * string for a fit or the sentence to show. Seconds and whole numbers share one strict reader of
 * plain digits, so a sign, an exponent or a blank is refused. Choices must match whole, with their
 * case. Nothing is kept between calls.
 */
#include "engine/config/setting_value.h"

#include <cmath>
#include <cstdio>

#include "engine/config/conf_text.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string number(double n) {
  char text[32];
  // %g drops idle zeros, so 60.0 prints as 60 and 1.5 as 1.5; beyond six significant digits it
  // rounds.
  std::snprintf(text, sizeof text, "%g", n);
  return text;
}

// Digits, then digits after a point of which only the first `decimals` may be
// other than 0; nothing for any other text. Short enough that no reader of
// the file cuts or overflows it.
bool read_decimal(const std::string& value, int decimals, double& out) {
  constexpr std::size_t most_whole_digits = 6;
  std::size_t i = 0;
  while (i < value.size() && is_digit(value[i])) ++i;
  // ".5" fails for want of a whole part, and seven digits fail whatever the range, leading zeros
  // counted.
  if (i == 0 || i > most_whole_digits) return false;
  double whole = std::stod(value.substr(0, i));
  double fraction = 0;
  // The readers of whole numbers take digits alone.
  if (i < value.size() && value[i] == '.' && decimals > 0) {
    std::size_t point = i++;
    while (i < value.size() && is_digit(value[i])) ++i;
    // The count includes the point itself, so at most five digits may follow it; "1." has none and
    // is refused.
    if (i == point + 1 || i - point > most_whole_digits) return false;
    // With one decimal, "1.50" passes and "1.55" fails at its last digit.
    for (std::size_t d = point + 1 + decimals; d < i; ++d) {
      if (value[d] != '0') return false;
    }
    fraction = std::stod("0" + value.substr(point, i - point));
  }
  // With no decimals the point is never stepped over, so "5.0" fails here for a whole number.
  if (i != value.size()) return false;
  out = whole + fraction;
  return true;
}

std::string number_problem(const SettingRow& row, const std::string& value) {
  bool seconds = row.kind == SettingKind::seconds;
  double n = 0;
  bool zero_allowed = !row.zero_means.empty();
  // A zero with a meaning passes even outside the range: for 1 to 60, 0 is then accepted but 0.5
  // is not.
  if (read_decimal(value, seconds ? 1 : 0, n) && ((n >= row.lowest && n <= row.highest) || (zero_allowed && n == 0)))
    return "";
  std::string zero = zero_allowed ? " (or 0 for " + std::string(row.zero_means) + ")" : "";
  return seconds ? "Give seconds from " + number(row.lowest) + " to " + number(row.highest) +
                       ", in tenths, such as 1.5" + zero
                 : "Give a whole number from " + number(row.lowest) + " to " + number(row.highest) + zero;
}

std::string group_problem(const SettingRow& row, const std::string& value) {
  bool fits = !value.empty() && value.size() <= row.highest;
  // Taken as unsigned, bytes from 0x80 up are not mistaken for control characters, which are
  // refused along with blanks.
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
        // Three choices read "a, b or c", two read "a or b".
        text += i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
      }
      return text;
    }
  }
  return "";
}
