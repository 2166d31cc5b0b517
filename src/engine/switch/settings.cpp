/*
 * Turns the text of a switch setting into the number kept in SwitchSettings. A table ties each key
 * to its field, its reader and the wording for a refused value, and both entry points look keys up
 * in it without regard to case.
 */
#include "engine/switch/settings.h"

#include <optional>
#include <strings.h>

#include "engine/settings/ignored_setting.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Seconds written with an optional decimal point ("0.5", "2", ".3", "1."),
// cut toward zero to whole tenths; nothing for any other text (a sign, a
// comma, a unit, an exponent) or a time beyond the limit.
std::optional<int> tenths_in_ms(const std::string& value) {
  long whole = 0;
  int tenth = 0;
  std::size_t i = 0;
  std::size_t digits = 0;
  for (; i < value.size() && is_digit(value[i]); ++i, ++digits) {
    whole = whole * 10 + (value[i] - '0');
    // Tested after each digit, so a long row of digits is refused before the number can overflow.
    if (whole * 1000 > switch_time_limit_ms) return std::nullopt;
  }
  if (i < value.size() && value[i] == '.') {
    ++i;
    // Later digits are checked but not used: "0.57" gives 500 and ".09" gives 0.
    if (i < value.size() && is_digit(value[i])) tenth = value[i] - '0';
    // At the limit itself only zeros may follow the point: with 5 seconds, "5.00" is taken and
    // "5.01" refused, although cutting would make it 5.0.
    bool below_limit = whole * 1000 < switch_time_limit_ms;
    for (; i < value.size() && is_digit(value[i]); ++i, ++digits) {
      if (!below_limit && value[i] != '0') return std::nullopt;
    }
  }
  // Digits on either side of the point count, so "1." passes and "." does not; in "1s" the index
  // stops short of the end.
  if (digits == 0 || i != value.size()) return std::nullopt;
  return static_cast<int>(whole * 1000 + tenth * 100);
}

std::optional<int> whole_cycles(const std::string& value) {
  if (value.empty()) return std::nullopt;
  int cycles = 0;
  for (char c : value) {
    if (!is_digit(c)) return std::nullopt;
    cycles = cycles * 10 + (c - '0');
    if (cycles > rest_cycles_limit) return std::nullopt;
  }
  return cycles;
}

struct Setting {
  const char* key;
  int SwitchSettings::*field;
  std::optional<int> (*read)(const std::string&);
  const char* expected;
};

const Setting settings[] = {
    {"hold", &SwitchSettings::hold_ms, tenths_in_ms, "seconds from 0 to 5, such as 0.5"},
    {"debounce", &SwitchSettings::debounce_ms, tenths_in_ms, "seconds from 0 to 5, such as 0.5"},
    {"rest", &SwitchSettings::rest_cycles, whole_cycles, "a whole number of cycles from 0 to 1000"},
};

const Setting* find_setting(const std::string& key) {
  for (const auto& s : settings) {
    if (strcasecmp(key.c_str(), s.key) == 0) return &s;
  }
  return nullptr;
}

}  // namespace

bool read_switch_setting(SwitchSettings& into, const std::string& key, const std::string& value) {
  const Setting* setting = find_setting(key);
  if (!setting) return false;
  std::optional<int> read = setting->read(value);
  // Written for a refused value too, so "hold" set to 0.5 and then to "x" ends as 0, not 500.
  into.*setting->field = read.value_or(0);
  if (!read) {
    say_value_ignored(key, value, setting->expected, std::string(setting->key) + " is off");
  }
  // True says the key is known, not that its value was taken.
  return true;
}

void report_switch_key_without_value(const std::string& key) {
  const Setting* setting = find_setting(key);
  // A key outside the table is passed over without a message.
  if (!setting) return;
  say_key_without_value(key, std::string(setting->key) + " is off");
}
