#include "engine/model/group_settings.h"

#include <strings.h>

#include "engine/settings/ignored_setting.h"

namespace {

constexpr int shortest_ms = static_cast<int>(setting_row("time_groups").lowest * 1000);
constexpr int longest_ms = highest_ms("time_groups");

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Seconds written as digits with an optional decimal point ("1.5", "2",
// "1."), cut toward zero to whole milliseconds as `time` is; 0 for a zero,
// which leaves the groups the dwell of `time`. Nothing for any other text (a
// sign, a comma, a unit, an exponent) or a time outside the bounds of `time`.
std::optional<int> group_dwell_from(const std::string& value) {
  long ms = 0;
  std::size_t i = 0, digits = 0;
  for (; i < value.size() && is_digit(value[i]); ++i, ++digits) {
    ms = ms * 10 + (value[i] - '0') * 1000;
    if (ms > longest_ms) return std::nullopt;
  }
  if (i < value.size() && value[i] == '.') {
    ++i;
    for (long unit = 100; i < value.size() && is_digit(value[i]); ++i, ++digits, unit /= 10) {
      ms += (value[i] - '0') * unit;
      if (ms > longest_ms) return std::nullopt;
    }
  }
  if (digits == 0 || i != value.size()) return std::nullopt;
  if (ms != 0 && ms < shortest_ms) return std::nullopt;
  return static_cast<int>(ms);
}

std::optional<int> cue_from(const std::string& value) {
  for (GroupCue cue : {GroupCue::spell, GroupCue::first}) {
    if (strcasecmp(value.c_str(), std::string(cue_name(cue)).c_str()) == 0) return static_cast<int>(cue);
  }
  return std::nullopt;
}

struct Setting {
  const char* key;
  std::optional<int> (*read)(const std::string&);
  void (*store)(GroupSettings&, int);
  const char* expected;
  // What the board does instead of a value it cannot use.
  const char* instead;
};

const Setting settings[] = {
    {"cue", cue_from, [](GroupSettings& s, int v) { s.cue = static_cast<GroupCue>(v); }, "spell or first",
     "cue is spell"},
    {"time_groups", group_dwell_from, [](GroupSettings& s, int v) { s.dwell_ms = v; },
     "0, or seconds from 1 to 60 such as 1.5", "the groups use time"},
};

const Setting* find_setting(const std::string& key) {
  for (const auto& s : settings) {
    if (strcasecmp(key.c_str(), s.key) == 0) return &s;
  }
  return nullptr;
}

}  // namespace

std::string_view cue_name(GroupCue cue) { return cue == GroupCue::first ? "first" : "spell"; }

std::optional<GroupCue> cue_named(std::string_view word) {
  for (GroupCue cue : {GroupCue::spell, GroupCue::first}) {
    if (word == cue_name(cue)) return cue;
  }
  return std::nullopt;
}

int group_dwell_ms(const GroupSettings& settings, int wait_time) {
  return settings.dwell_ms > 0 ? settings.dwell_ms : wait_time;
}

bool read_group_setting(GroupSettings& into, const std::string& key, const std::string& value) {
  const Setting* setting = find_setting(key);
  if (!setting) return false;
  std::optional<int> read = setting->read(value);
  // A bad value takes the default, not an earlier value: the file says
  // what it means only where it can be read.
  setting->store(into, read.value_or(0));
  if (!read) {
    say_value_ignored(key, value, setting->expected, setting->instead);
  }
  return true;
}

void report_group_key_without_value(const std::string& key) {
  const Setting* setting = find_setting(key);
  if (!setting) return;
  say_key_without_value(key, setting->instead);
}
