// The settings of aac.conf that a carer may change, one row each: the key,
// what kind of value it takes, its range, its default and one line that says
// what it does. The readers of the file take their limits from here, and the
// settings window shows and checks every row; a new setting is a new row.
#pragma once

#include <array>
#include <string_view>

enum class SettingKind {
  seconds,  // a decimal number of seconds, in steps of `step`
  whole,    // a whole number
  choice,   // one word of `choices`, in any case
  group,    // the text of a letter group
  keys,     // key names separated by commas, or "none"
  buttons,  // mouse button numbers separated by commas, or "none"
};

struct SettingRow {
  std::string_view key;
  // What a carer calls it.
  std::string_view title;
  SettingKind kind;
  // The range of a number; for a group or a list, the longest text in bytes.
  double lowest;
  double highest;
  double step;
  std::string_view default_value;
  std::string_view explanation;
  // A choice's words, separated by blanks.
  std::string_view choices = {};
  // A choice's word that, once given, stays in force whatever follows it.
  std::string_view sticky = {};
  // For a number that may also be 0 below its range: what 0 stands for.
  std::string_view zero_means = {};
};

inline constexpr std::size_t group_width = 5;
inline constexpr std::string_view group_explanation =
    "Spoken and shown together; its first three characters can be chosen as letters.";

// The reader keeps at most this many bytes of a value.
inline constexpr std::size_t list_width = 29;

inline constexpr std::array setting_table = {
    SettingRow{"time", "Dwell time", SettingKind::seconds, 1, 60, 0.1, "1",
               "How long each item stays on offer before the scan moves on."},
    SettingRow{"mode", "Mode", SettingKind::choice, 0, 0, 0, "word",
               "word: letters with word predictions; spell: every letter goes straight into the sentence.",
               "word spell", "spell"},
    SettingRow{"cue", "Group cue", SettingKind::choice, 0, 0, 0, "spell",
               "spell: each group is spelled out; first: a group of letters says only its first letter, for a "
               "person who knows the groups.",
               "spell first"},
    SettingRow{"time_groups",
               "Dwell of the groups",
               SettingKind::seconds,
               1,
               60,
               0.1,
               "0",
               "How long each group stays on offer; 0 gives the groups the dwell time.",
               {},
               {},
               "the dwell time"},
    SettingRow{"hold", "Hold", SettingKind::seconds, 0, 5, 0.1, "0",
               "A press counts only once the switch is held this long; 0 is off."},
    SettingRow{"debounce", "Debounce", SettingKind::seconds, 0, 5, 0.1, "0",
               "Presses this soon after a press that counted are ignored; 0 is off."},
    SettingRow{"rest", "Rest", SettingKind::whole, 0, 1000, 1, "0",
               "The board rests after this many rounds of the groups without a press; 0 never rests."},
    SettingRow{"next", "Next words", SettingKind::whole, 0, 4, 1, "0",
               "Words the person often wrote next, offered before the groups at each word; 0 is off."},
    SettingRow{"switch_keys", "Switch keys", SettingKind::keys, 1, list_width, 1, "none",
               "The switch's keys, taken from every window while the board runs, such as space,Return."},
    SettingRow{"switch_buttons", "Switch buttons", SettingKind::buttons, 1, list_width, 1, "none",
               "The switch's mouse buttons, taken from the whole screen while the board runs, such as 3."},
    SettingRow{"journal_days", "Journal days", SettingKind::whole, 0, 100000, 1, "400",
               "Days of the timing journal that are kept; 0 keeps no journal."},
    SettingRow{"label1", "Group 1", SettingKind::group, 1, group_width, 1, "ABC", group_explanation},
    SettingRow{"label2", "Group 2", SettingKind::group, 1, group_width, 1, "DEF", group_explanation},
    SettingRow{"label3", "Group 3", SettingKind::group, 1, group_width, 1, "GHI", group_explanation},
    SettingRow{"label4", "Group 4", SettingKind::group, 1, group_width, 1, "JKL", group_explanation},
    SettingRow{"label5", "Group 5", SettingKind::group, 1, group_width, 1, "MNO", group_explanation},
    SettingRow{"label6", "Group 6", SettingKind::group, 1, group_width, 1, "PQR", group_explanation},
    SettingRow{"label7", "Group 7", SettingKind::group, 1, group_width, 1, "STU", group_explanation},
    SettingRow{"label8", "Group 8", SettingKind::group, 1, group_width, 1, "VWX", group_explanation},
    SettingRow{"label9", "Group 9", SettingKind::group, 1, group_width, 1, "YZ#", group_explanation},
    SettingRow{"label0", "Group 10", SettingKind::group, 1, group_width, 1, "123", group_explanation},
};

// The row of `key`, written as the table writes it; the table must hold it.
constexpr const SettingRow& setting_row(std::string_view key) {
  for (const auto& row : setting_table) {
    if (row.key == key) return row;
  }
  throw "no such setting";
}

// A limit of the table in milliseconds or as a whole number, for the readers.
constexpr int highest_ms(std::string_view key) { return static_cast<int>(setting_row(key).highest * 1000); }
constexpr int highest_whole(std::string_view key) { return static_cast<int>(setting_row(key).highest); }
constexpr int default_whole(std::string_view key) {
  int value = 0;
  for (char c : setting_row(key).default_value) value = value * 10 + (c - '0');
  return value;
}
