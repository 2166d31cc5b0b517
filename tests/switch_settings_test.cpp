// The switch's settings in aac.conf: what each value gives, and that a bad
// value is reported and left at the default instead of stopping the board.
#include <string>

#include "engine/config/config.h"
#include "engine/switch/settings.h"
#include "support/engine_fixture.h"

namespace {

// One row of the table: the text of a configuration file, the three settings it must leave behind
// and the exact text it must print. TableOfValues writes the content to disk, reads it back
// through read_conf_file and compares all four results, so a new case needs only a new row.
struct SettingCase {
  const char* what;
  std::string content;
  int hold_ms;
  int debounce_ms;
  int rest_cycles;
  // Compared as a whole, so an empty string demands that nothing is printed, and two bad values
  // need both lines in the order they stand in the file.
  std::string message;  // on standard error
};

// Builds the complete line, line feed included, so that results can be joined with +. The pair is
// quoted as key, one space and value, even where the file had a line break between them:
// "hold\ntime 2" is reported as "hold time". A missing value has another wording, which those rows
// spell out themselves.
std::string ignored(const std::string& pair, const char* expected, const char* key) {
  return "kivo: aac.conf: \"" + pair + "\" ignored (" + expected + " expected); " + key + " is off\n";
}

// Part of the compared message, so a change of wording in the reader must be made here too; hold
// and debounce share it.
const char* const seconds = "seconds from 0 to 5, such as 0.5";
const char* const cycles = "a whole number of cycles from 0 to 1000";

// Seconds become milliseconds after being cut to tenths: 0.39 gives 300 and 0.05 gives 0, both
// without a message. The limit applies to the value as written: 5.01 is refused, although cutting
// it first would give an acceptable 5.0.
const SettingCase cases[] = {
    {"none of them", "label1 ABC", 0, 0, 0, ""},
    {"hold 0.5", "hold 0.5", 500, 0, 0, ""},
    {"hold in capitals", "HOLD 1.5", 1500, 0, 0, ""},
    {"hold 0", "hold 0", 0, 0, 0, ""},
    {"hold 2", "hold 2", 2000, 0, 0, ""},
    {"hold .3", "hold .3", 300, 0, 0, ""},
    {"hold 1. with a trailing point", "hold 1.", 1000, 0, 0, ""},
    {"hold cut toward zero to tenths", "hold 0.39", 300, 0, 0, ""},
    {"hold below a tenth is off", "hold 0.05", 0, 0, 0, ""},
    {"hold at the limit", "hold 5", 5000, 0, 0, ""},
    {"hold at the limit with zeros", "hold 5.000", 5000, 0, 0, ""},
    {"hold just beyond the limit", "hold 5.01", 0, 0, 0, ignored("hold 5.01", seconds, "hold")},
    {"hold beyond the limit", "hold 6", 0, 0, 0, ignored("hold 6", seconds, "hold")},
    {"hold far beyond the limit", "hold 99999999999999999999", 0, 0, 0,
     ignored("hold 99999999999999999999", seconds, "hold")},
    {"hold negative", "hold -1", 0, 0, 0, ignored("hold -1", seconds, "hold")},
    {"hold with a comma", "hold 0,5", 0, 0, 0, ignored("hold 0,5", seconds, "hold")},
    {"hold as text", "hold long", 0, 0, 0, ignored("hold long", seconds, "hold")},
    {"hold with a unit", "hold 0.5s", 0, 0, 0, ignored("hold 0.5s", seconds, "hold")},
    {"hold with an exponent", "hold 1e0", 0, 0, 0, ignored("hold 1e0", seconds, "hold")},
    {"hold a point alone", "hold .", 0, 0, 0, ignored("hold .", seconds, "hold")},
    {"hold without a value", "label1 ABC hold", 0, 0, 0,
     "kivo: aac.conf: \"hold\" ignored (it has no value); hold is off\n"},
    {"a bad hold takes the default, not the earlier value", "hold 1 hold x", 0, 0, 0,
     ignored("hold x", seconds, "hold")},
    {"debounce 0.5", "debounce 0.5", 0, 500, 0, ""},
    {"debounce in mixed case", "DeBounce 0.1", 0, 100, 0, ""},
    {"debounce 0", "debounce 0", 0, 0, 0, ""},
    {"debounce at the limit", "debounce 5.0", 0, 5000, 0, ""},
    {"debounce beyond the limit", "debounce 5.5", 0, 0, 0, ignored("debounce 5.5", seconds, "debounce")},
    {"debounce with a comma", "debounce 0,2", 0, 0, 0, ignored("debounce 0,2", seconds, "debounce")},
    {"debounce as text", "debounce some", 0, 0, 0, ignored("debounce some", seconds, "debounce")},
    {"debounce without a value", "debounce", 0, 0, 0,
     "kivo: aac.conf: \"debounce\" ignored (it has no value); debounce is off\n"},
    {"rest 3", "rest 3", 0, 0, 3, ""},
    {"rest in capitals", "REST 2", 0, 0, 2, ""},
    {"rest 0", "rest 0", 0, 0, 0, ""},
    {"rest at the limit", "rest 1000", 0, 0, 1000, ""},
    {"rest beyond the limit", "rest 1001", 0, 0, 0, ignored("rest 1001", cycles, "rest")},
    {"rest negative", "rest -2", 0, 0, 0, ignored("rest -2", cycles, "rest")},
    {"rest with a point", "rest 1.5", 0, 0, 0, ignored("rest 1.5", cycles, "rest")},
    {"rest with a comma", "rest 1,5", 0, 0, 0, ignored("rest 1,5", cycles, "rest")},
    {"rest as text", "rest never", 0, 0, 0, ignored("rest never", cycles, "rest")},
    {"rest without a value", "rest", 0, 0, 0, "kivo: aac.conf: \"rest\" ignored (it has no value); rest is off\n"},
    {"all three on one line", "hold 0.3 debounce 0.2 rest 4", 300, 200, 4, ""},
    {"a setting's key alone reads the next key as its value", "hold\ntime 2", 0, 0, 0,
     ignored("hold time", seconds, "hold")},
    {"each bad value is reported", "hold x rest y", 0, 0, 0,
     ignored("hold x", seconds, "hold") + ignored("rest y", cycles, "rest")},
};

using SwitchSettingsReader = EngineTest;

TEST_F(SwitchSettingsReader, TableOfValues) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from the defaults, so a value left by the row before cannot pass for one
    // read here.
    switch_settings = SwitchSettings{};
    write(workdir_ / "aac.conf", c.content);
    testing::internal::CaptureStderr();
    int result = read_conf_file("aac.conf");
    std::string message = testing::internal::GetCapturedStderr();
    // Holds for the rows with bad values too: they show up on standard error, not in the result.
    EXPECT_EQ(result, conf_ok);
    EXPECT_EQ(switch_settings.hold_ms, c.hold_ms);
    EXPECT_EQ(switch_settings.debounce_ms, c.debounce_ms);
    EXPECT_EQ(switch_settings.rest_cycles, c.rest_cycles);
    EXPECT_EQ(message, c.message);
  }
}

// The other keys read as they always have, wherever the new ones stand.
TEST_F(SwitchSettingsReader, OtherKeysUnchanged) {
  // The same other keys with three refused switch values, then with three accepted ones. Standing
  // between the other keys, a switch key that took too few or too many words would upset the pairs
  // after it.
  const std::string files[] = {
      "label1 XY hold 0,5 mode spell debounce abc time 2.5 rest -1 label0 789",
      "hold 1 label1 XY mode spell debounce 0.2 time 2.5 rest 2 label0 789",
  };
  for (const auto& content : files) {
    SCOPED_TRACE(content);
    // Both start away from the expected 1 and 2500, so the second file cannot pass on what the
    // first one set.
    spell_mode = 0;
    wait_time = 1000;
    write(workdir_ / "aac.conf", content);
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_conf_file("aac.conf"), conf_ok);
    // Ends the capture and drops the text; the wording is checked in TableOfValues.
    testing::internal::GetCapturedStderr();
    // The label keys follow the digits of a keypad: label1 fills index 0 and label0 fills index 9.
    EXPECT_EQ(label[0], "XY");
    EXPECT_EQ(label[9], "789");
    // Neither file has a label2, so this entry must keep its default.
    EXPECT_EQ(label[1], "DEF");
    EXPECT_EQ(spell_mode, 1);
    EXPECT_EQ(wait_time, 2500);
  }
}

// A file with a refused label or mode still ends the board as before.
TEST_F(SwitchSettingsReader, ErrorsOfTheOtherKeysStay) {
  // A good switch setting comes first, so the error must still be returned after one has been
  // accepted.
  write(workdir_ / "aac.conf", "hold 0.5 label1 TOOLONG");
  EXPECT_EQ(read_conf_file("aac.conf"), conf_bad_label);
  write(workdir_ / "aac.conf", "rest 2 mode fast");
  EXPECT_EQ(read_conf_file("aac.conf"), conf_bad_mode);
}

}  // namespace
