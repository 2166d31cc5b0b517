// The group stage's settings in aac.conf, cue and time_groups: what each
// value gives, and that a bad value is reported and takes the default
// instead of stopping the board.
#include <string>

#include "engine/config/config.h"
#include "engine/model/group_settings.h"
#include "support/engine_fixture.h"

namespace {

// Writes short aac.conf texts into the fixture's working directory, has read_conf_file read them,
// and compares the globals it fills: group_settings, wait_time, label and spell_mode. The table
// fixes the cue, the groups' dwell and the exact standard error for each text. Two further tests
// check the dwell that the stages end up with, and that the older keys still read and still fail.
// These globals outlive a read, so the table and dwell tests put back the ones they compare before
// each row.
struct SettingCase {
  const char* what;
  std::string content;
  GroupCue cue;
  int dwell_ms;         // of the groups' own; 0: that of `time`
  // Compared whole, so an empty string demands that nothing at all is said.
  std::string message;  // on standard error
};

// Builds the line for a value that is present but refused: ignored("cue last", cues, spelled)
// gives `kivo: aac.conf: "cue last" ignored (spell or first expected); cue is spell` and a line
// end. A key without a value is reported in other words, so those rows write their line out.
std::string ignored(const std::string& pair, const char* expected, const char* instead) {
  return "kivo: aac.conf: \"" + pair + "\" ignored (" + expected + " expected); " + instead + "\n";
}

// Parts of the expected messages, matched to the letter: the first two name what is accepted, the
// last two what holds instead. New wording or bounds in the reader must be repeated here.
const char* const cues = "spell or first";
const char* const seconds = "0, or seconds from 1 to 60 such as 1.5";
const char* const spelled = "cue is spell";
const char* const as_time = "the groups use time";

// Where a key stands twice the last one decides, even a bad one. Seconds are cut, not rounded, to
// milliseconds: 1.5559 gives 1555, not 1556. A 0 and a refused value both leave dwell_ms at 0, and
// only the message tells them apart. When groups begin alike, the cue setting itself stays first;
// label0 is reported there as group 10.
const SettingCase cases[] = {
    {"none of them", "label1 ABC time 2", GroupCue::spell, 0, ""},
    {"cue first", "cue first", GroupCue::first, 0, ""},
    {"cue in any case", "CUE First", GroupCue::first, 0, ""},
    {"cue spell", "cue spell", GroupCue::spell, 0, ""},
    {"the last cue counts", "cue first cue spell", GroupCue::spell, 0, ""},
    {"cue of another word", "cue last", GroupCue::spell, 0, ignored("cue last", cues, spelled)},
    {"a bad cue takes the default, not the earlier value", "cue first cue f", GroupCue::spell, 0,
     ignored("cue f", cues, spelled)},
    {"cue without a value", "label1 ABC cue", GroupCue::spell, 0,
     "kivo: aac.conf: \"cue\" ignored (it has no value); cue is spell\n"},
    {"time_groups 1.5", "time_groups 1.5", GroupCue::spell, 1500, ""},
    {"time_groups in any case", "TIME_GROUPS 2", GroupCue::spell, 2000, ""},
    {"time_groups cut to milliseconds as time is", "time_groups 1.5559", GroupCue::spell, 1555, ""},
    {"time_groups with a trailing point", "time_groups 3.", GroupCue::spell, 3000, ""},
    {"time_groups at the lower bound", "time_groups 1", GroupCue::spell, 1000, ""},
    {"time_groups at the upper bound", "time_groups 60.000", GroupCue::spell, 60000, ""},
    {"time_groups 0 gives the groups time", "time_groups 0", GroupCue::spell, 0, ""},
    {"time_groups 0.0 too", "time_groups 0.0", GroupCue::spell, 0, ""},
    {"time_groups below a second", "time_groups 0.5", GroupCue::spell, 0, ignored("time_groups 0.5", seconds, as_time)},
    {"time_groups beyond a minute", "time_groups 60.1", GroupCue::spell, 0,
     ignored("time_groups 60.1", seconds, as_time)},
    {"time_groups far beyond", "time_groups 99999999999999999999", GroupCue::spell, 0,
     ignored("time_groups 99999999999999999999", seconds, as_time)},
    {"time_groups negative", "time_groups -2", GroupCue::spell, 0, ignored("time_groups -2", seconds, as_time)},
    {"time_groups with a comma", "time_groups 1,5", GroupCue::spell, 0, ignored("time_groups 1,5", seconds, as_time)},
    {"time_groups with a unit", "time_groups 2s", GroupCue::spell, 0, ignored("time_groups 2s", seconds, as_time)},
    {"time_groups with an exponent", "time_groups 2e0", GroupCue::spell, 0,
     ignored("time_groups 2e0", seconds, as_time)},
    {"time_groups a point alone", "time_groups .", GroupCue::spell, 0, ignored("time_groups .", seconds, as_time)},
    {"a bad time_groups takes the default", "time_groups 2 time_groups x", GroupCue::spell, 0,
     ignored("time_groups x", seconds, as_time)},
    {"time_groups without a value", "time_groups", GroupCue::spell, 0,
     "kivo: aac.conf: \"time_groups\" ignored (it has no value); the groups use time\n"},
    {"both on one line", "cue first time_groups 1.2", GroupCue::first, 1200, ""},
    {"each bad value is reported", "cue x time_groups y", GroupCue::spell, 0,
     ignored("cue x", cues, spelled) + ignored("time_groups y", seconds, as_time)},
    {"groups that would sound alike under cue first are said",
     "cue first label1 ABC label2 AXY label3 GHI label4 GQ label0 A", GroupCue::first, 0,
     "kivo: aac.conf: cue first: groups 1 \"ABC\", 2 \"AXY\", 10 \"A\" all begin with \"a\"; they are spelled out\n"
     "kivo: aac.conf: cue first: groups 3 \"GHI\", 4 \"GQ\" all begin with \"g\"; they are spelled out\n"},
    {"and not when they are spelled anyway", "label1 ABC label2 AXY", GroupCue::spell, 0, ""},
};

using GroupSettingsReader = EngineTest;

TEST_F(GroupSettingsReader, TableOfValues) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the 60000 of the upper bound row could still stand when the next row expects
    // 0.
    group_settings = GroupSettings{};
    write(workdir_ / "aac.conf", c.content);
    testing::internal::CaptureStderr();
    int result = read_conf_file("aac.conf");
    std::string message = testing::internal::GetCapturedStderr();
    // Holds for the bad values too: they are reported on standard error, not through the result.
    EXPECT_EQ(result, conf_ok);
    EXPECT_EQ(group_settings.cue, c.cue);
    EXPECT_EQ(group_settings.dwell_ms, c.dwell_ms);
    EXPECT_EQ(message, c.message);
  }
}

// The groups wait their own dwell where it is set; every other stage keeps
// the dwell of `time`.
TEST_F(GroupSettingsReader, OnlyTheGroupsTakeTheirOwnDwell) {
  struct Row {
    const char* content;
    int groups_ms, others_ms;
  };
  const Row rows[] = {
      {"time 2.5", 2500, 2500}, {"time 2.5 time_groups 1.2", 1200, 2500}, {"time_groups 3", 3000, 1000}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.content);
    // The third row sets no `time`, so its other stages must show this 1000; without the reset
    // they would show the 2500 left by the row before.
    wait_time = 1000;
    group_settings = GroupSettings{};
    write(workdir_ / "aac.conf", r.content);
    ASSERT_EQ(read_conf_file("aac.conf"), conf_ok);
    EXPECT_EQ(stage_dwell_ms(engine_.config(), Stage::groups), r.groups_ms);
    // Three stages stand for the rest; a dwell of the groups leaking into them would show as 1200
    // instead of 2500 in the second row.
    for (Stage other : {Stage::letters, Stage::prediction_row, Stage::done_erase}) {
      EXPECT_EQ(stage_dwell_ms(engine_.config(), other), r.others_ms);
    }
  }
}

// The other keys read as they always have, and their errors still end the
// board, wherever the new ones stand.
TEST_F(GroupSettingsReader, OtherKeysUnchanged) {
  // The refused `cue x` comes first, so the labels, mode and time after it show that reading goes
  // on past a bad value. label1 lands in label[0] and label0 in label[9].
  write(workdir_ / "aac.conf", "cue x label1 XY time_groups 2 mode spell time 2.5 cue first label0 789");
  testing::internal::CaptureStderr();
  EXPECT_EQ(read_conf_file("aac.conf"), conf_ok);
  // Ends the capture and drops the text, since the table already checks the messages.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(label[0], "XY");
  EXPECT_EQ(label[9], "789");
  EXPECT_EQ(spell_mode, 1);
  EXPECT_EQ(wait_time, 2500);
  // A valid new key stands before the faulty old one, so accepting it must not hide the error that
  // follows.
  write(workdir_ / "aac.conf", "cue first label1 TOOLONG");
  EXPECT_EQ(read_conf_file("aac.conf"), conf_bad_label);
  write(workdir_ / "aac.conf", "time_groups 2 mode fast");
  EXPECT_EQ(read_conf_file("aac.conf"), conf_bad_mode);
}

}  // namespace
