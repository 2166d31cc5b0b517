// The settings of aac.conf that a carer may change, one row each: the key,
// what kind of value it takes, its range, its default and one line that says
// what it does, how the board reads it and what it says of a value it cannot
// take. The board's one reader of the file (conf_reader.h) works from these
// rows, and the settings window shows and checks every row through the same
// reader; a new setting is a new row.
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

// How the board reads a number of a setting, as files written for it over
// the years rely on; the one number reader (conf_number.h) does each.
enum class NumberReading {
  none,          // not a number
  leading,       // the longest beginning that reads as a decimal number, held to the range, never refused
  tenths,        // digits with an optional point, at most the highest, cut to tenths of a second
  thousandths,   // digits with an optional point, cut to milliseconds, then within the range (or 0)
  digits,        // digits alone, at most the highest
  one_digit,     // a single digit, at most the highest
  signed_digits  // digits after an optional minus sign, within the range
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
  NumberReading reading = NumberReading::none;
  // For a value the board ignores: what it expected and what it does
  // instead, as the board says it (ignored_setting.h); empty for a setting
  // whose bad value refuses the whole file or is never refused.
  std::string_view expected = {};
  std::string_view instead = {};
};

inline constexpr std::size_t group_width = 5;
inline constexpr std::string_view group_explanation =
    "Spoken and shown together; its first three characters can be chosen as letters.";

// The reader keeps at most this many bytes of a value.
inline constexpr std::size_t list_width = 29;

constexpr SettingRow group_row(std::string_view key, std::string_view title, std::string_view default_value) {
  return {.key = key,
          .title = title,
          .kind = SettingKind::group,
          .lowest = 1,
          .highest = group_width,
          .step = 1,
          .default_value = default_value,
          .explanation = group_explanation};
}

inline constexpr std::array setting_table = {
    SettingRow{.key = "time",
               .title = "Dwell time",
               .kind = SettingKind::seconds,
               .lowest = 1,
               .highest = 60,
               .step = 0.1,
               .default_value = "1",
               .explanation = "How long each item stays on offer before the scan moves on.",
               .reading = NumberReading::leading},
    SettingRow{
        .key = "mode",
        .title = "Mode",
        .kind = SettingKind::choice,
        .lowest = 0,
        .highest = 0,
        .step = 0,
        .default_value = "word",
        .explanation = "word: letters with word predictions; spell: every letter goes straight into the sentence.",
        .choices = "word spell",
        .sticky = "spell"},
    SettingRow{.key = "cue",
               .title = "Group cue",
               .kind = SettingKind::choice,
               .lowest = 0,
               .highest = 0,
               .step = 0,
               .default_value = "spell",
               .explanation = "spell: each group is spelled out; first: a group of letters says only its first "
                              "letter, for a person who knows the groups.",
               .choices = "spell first",
               .expected = "spell or first",
               .instead = "cue is spell"},
    SettingRow{.key = "time_groups",
               .title = "Dwell of the groups",
               .kind = SettingKind::seconds,
               .lowest = 1,
               .highest = 60,
               .step = 0.1,
               .default_value = "0",
               .explanation = "How long each group stays on offer; 0 gives the groups the dwell time.",
               .zero_means = "the dwell time",
               .reading = NumberReading::thousandths,
               .expected = "0, or seconds from 1 to 60 such as 1.5",
               .instead = "the groups use time"},
    SettingRow{.key = "hold",
               .title = "Hold",
               .kind = SettingKind::seconds,
               .lowest = 0,
               .highest = 5,
               .step = 0.1,
               .default_value = "0",
               .explanation = "A press counts only once the switch is held this long; 0 is off.",
               .reading = NumberReading::tenths,
               .expected = "seconds from 0 to 5, such as 0.5",
               .instead = "hold is off"},
    SettingRow{.key = "debounce",
               .title = "Debounce",
               .kind = SettingKind::seconds,
               .lowest = 0,
               .highest = 5,
               .step = 0.1,
               .default_value = "0",
               .explanation = "Presses this soon after a press that counted are ignored; 0 is off.",
               .reading = NumberReading::tenths,
               .expected = "seconds from 0 to 5, such as 0.5",
               .instead = "debounce is off"},
    SettingRow{.key = "rest",
               .title = "Rest",
               .kind = SettingKind::whole,
               .lowest = 0,
               .highest = 1000,
               .step = 1,
               .default_value = "0",
               .explanation = "The board rests after this many rounds of the groups without a press; 0 never rests.",
               .reading = NumberReading::digits,
               .expected = "a whole number of cycles from 0 to 1000",
               .instead = "rest is off"},
    SettingRow{.key = "next",
               .title = "Next words",
               .kind = SettingKind::whole,
               .lowest = 0,
               .highest = 4,
               .step = 1,
               .default_value = "0",
               .explanation = "Words the person often wrote next, offered before the groups at each word; 0 is off.",
               .reading = NumberReading::one_digit,
               .expected = "a whole number of words from 0 to 4",
               .instead = "next is off"},
    SettingRow{.key = "switch_keys",
               .title = "Switch keys",
               .kind = SettingKind::keys,
               .lowest = 1,
               .highest = list_width,
               .step = 1,
               .default_value = "none",
               .explanation = "The switch's keys, taken from every window while the board runs, such as space,Return.",
               .expected = "key names separated by commas, such as space,Return",
               .instead = "no key is taken"},
    SettingRow{
        .key = "switch_buttons",
        .title = "Switch buttons",
        .kind = SettingKind::buttons,
        .lowest = 1,
        .highest = list_width,
        .step = 1,
        .default_value = "none",
        .explanation = "The switch's mouse buttons, taken from the whole screen while the board runs, such as 3.",
        .expected = "button numbers 1 to 9 separated by commas, such as 1",
        .instead = "no button is taken"},
    SettingRow{.key = "journal_days",
               .title = "Journal days",
               .kind = SettingKind::whole,
               .lowest = 0,
               .highest = 100000,
               .step = 1,
               .default_value = "400",
               .explanation = "Days of the timing journal that are kept; 0 keeps no journal.",
               .reading = NumberReading::signed_digits,
               .expected = "a whole number of days from 0 to 100000",
               .instead = "400 days are kept"},
    group_row("label1", "Group 1", "ABC"),
    group_row("label2", "Group 2", "DEF"),
    group_row("label3", "Group 3", "GHI"),
    group_row("label4", "Group 4", "JKL"),
    group_row("label5", "Group 5", "MNO"),
    group_row("label6", "Group 6", "PQR"),
    group_row("label7", "Group 7", "STU"),
    group_row("label8", "Group 8", "VWX"),
    group_row("label9", "Group 9", "YZ#"),
    group_row("label0", "Group 10", "123"),
    SettingRow{.key = "text_size",
               .title = "Text size",
               .kind = SettingKind::whole,
               .lowest = 10,
               .highest = 48,
               .step = 1,
               .default_value = "0",
               .explanation = "The board's text in points, growing with its window (maximised, full screen) with "
                              "its pictures; 0 keeps the board's own text, which does not grow.",
               .zero_means = "the board's own size",
               .reading = NumberReading::digits,
               .expected = "0, or a size in points from 10 to 48",
               .instead = "the text keeps its size"},
    SettingRow{.key = "full_screen",
               .title = "Full screen",
               .kind = SettingKind::choice,
               .lowest = 0,
               .highest = 0,
               .step = 0,
               .default_value = "off",
               .explanation = "on: the board fills the screen, for a person who needs it as large as it can be.",
               .choices = "off on",
               .expected = "off or on",
               .instead = "the board is a window"},
    SettingRow{.key = "recall",
               .title = "Recalled sentences",
               .kind = SettingKind::choice,
               .lowest = 0,
               .highest = 0,
               .step = 0,
               .default_value = "count",
               .explanation = "count: the sentences most often said first; recent: those said often lately first, "
                              "and a prefix kept before the blanks asks for the sentences it begins.",
               .choices = "count recent",
               .expected = "count or recent",
               .instead = "recall is by count"},
    SettingRow{.key = "context",
               .title = "Words in context",
               .kind = SettingKind::choice,
               .lowest = 0,
               .highest = 0,
               .step = 0,
               .default_value = "off",
               .explanation = "on: the predictions offer first the words that followed the previous word in the "
                              "person's own sentences.",
               .choices = "off on",
               .expected = "off or on",
               .instead = "context is off"},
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
constexpr int default_ms(std::string_view key) { return default_whole(key) * 1000; }

// The row of group 1 in the table; group 10's is nine rows on.
inline constexpr std::size_t first_group_row = [] {
  std::size_t row = 0;
  while (setting_table[row].kind != SettingKind::group) ++row;
  return row;
}();
static_assert(setting_table[first_group_row].key == "label1" && setting_table[first_group_row + 9].key == "label0");
