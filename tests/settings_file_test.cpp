// The settings window's side of aac.conf: the values it shows, the text it
// writes (every byte it does not own kept), the values it refuses, and that
// what it writes is read by the board's own reader as the window meant it.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/config/conf_text.h"
#include "engine/config/config.h"
#include "engine/config/layouts.h"
#include "engine/config/person_settings.h"
#include "engine/config/setting_value.h"
#include "engine/journal/settings.h"
#include "engine/switch/settings.h"
#include "engine/system/files.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

using Values = std::vector<std::pair<std::string_view, std::string>>;

// What the board has read: the settings of the table, as the window writes
// them.
struct Read {
  // Holds what read_conf_stream returned; conf_ok means the whole text was accepted. The strings
  // below are filled in even when it is something else, so a test that relies on them has to check
  // this first.
  int result;
  std::string time, mode, hold, debounce, rest, journal_days;
  std::string cue, time_groups;
  std::string next, recall, context;
  std::string switch_keys, switch_buttons;
  std::string text_size, full_screen;
  // Kept in the reader's own order, a plain copy of config.label: index 0 is label1 and index 9 is
  // label0, which in_read undoes.
  std::array<std::string, 10> groups;
};

// A list as the window writes it: its items separated by commas, or none.
template <class Items>
std::string list_text(const Items& items) {
  std::string text;
  for (const auto& item : items) {
    text += (text.empty() ? "" : ",");
    // Key names are strings and button numbers are not, and std::to_string has no overload for a
    // string, so the branch is chosen at compile time. decay_t strips the const reference that
    // auto& adds; without it the comparison with std::string would be false for key names too.
    if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::string>) {
      text += item;
    } else {
      text += std::to_string(item);
    }
  }
  // An empty list has to come out as the word "none", because a setting in the file is a key
  // followed by a value and an empty value would make the next key take its place.
  return text.empty() ? "none" : text;
}

// Turns whole milliseconds into the shortest text in seconds: 2000 gives "2", 1500 gives "1" and
// 1500 % 1000 / 100 = 5, so "1.5", and 300 gives "0.3". Anything finer than a tenth is cut off, so
// expected values must be written in this form, "2.5" and not "2.50". It expects ms not to be
// negative.
std::string tenths(int ms) {
  std::string text = std::to_string(ms / 1000);
  return ms % 1000 == 0 ? text : text + "." + std::to_string(ms % 1000 / 100);
}

// The board's reader on `text`, from the state in which the board starts;
// `quiet`: it must not complain (a key alone at the end of the file is).
Read read_as_the_board(const std::string& text, bool quiet = true) {
  // A new Configuration for each call keeps one case's settings from showing up in the next, and
  // gives a key missing from the text its starting value.
  Configuration config;
  std::istringstream in(text);
  // The capture has to begin before the read and end right after it. GoogleTest allows one stderr
  // capture at a time, so a caller must not have its own open around this function.
  testing::internal::CaptureStderr();
  Read read{};
  read.result = read_conf_stream(config, in);
  std::string said = testing::internal::GetCapturedStderr();
  if (quiet) {
    EXPECT_EQ(said, "") << "the reader complained about what the window wrote";
  }
  read.time = tenths(config.wait_time);
  // Only 1 counts as spelling; whatever else spell_mode holds is reported as "word".
  read.mode = config.spell_mode == 1 ? "spell" : "word";
  read.hold = tenths(config.switch_settings.hold_ms);
  read.debounce = tenths(config.switch_settings.debounce_ms);
  read.rest = std::to_string(config.switch_settings.rest_cycles);
  read.journal_days = std::to_string(config.journal_days);
  read.cue = cue_name(config.group_settings.cue);
  read.time_groups = tenths(config.group_settings.dwell_ms);
  read.next = std::to_string(config.next_words);
  read.recall = config.recall_by_recency ? "recent" : "count";
  read.context = config.words_in_context ? "on" : "off";
  read.switch_keys = list_text(config.switch_settings.wiring.keys);
  read.switch_buttons = list_text(config.switch_settings.wiring.buttons);
  read.text_size = std::to_string(config.text_points);
  read.full_screen = config.full_screen ? "on" : "off";
  read.groups = config.label;
  return read;
}

// The value of `key` in what the board read.
std::string in_read(const Read& read, std::string_view key) {
  if (key == "time") return read.time;
  if (key == "mode") return read.mode;
  if (key == "hold") return read.hold;
  if (key == "debounce") return read.debounce;
  if (key == "rest") return read.rest;
  if (key == "journal_days") return read.journal_days;
  if (key == "cue") return read.cue;
  if (key == "time_groups") return read.time_groups;
  if (key == "next") return read.next;
  if (key == "recall") return read.recall;
  if (key == "context") return read.context;
  if (key == "switch_keys") return read.switch_keys;
  if (key == "switch_buttons") return read.switch_buttons;
  if (key == "text_size") return read.text_size;
  if (key == "full_screen") return read.full_screen;
  // What is left are the group keys, told apart by their last character: "label1" gives 1 and
  // index 0, "label9" gives index 8, and "label0" gives index 9 because it is the tenth group. A
  // new key in setting_table needs its own line above, since a key that does not end in a digit
  // would give an index outside the array.
  int digit = key.back() - '0';
  return read.groups[digit == 0 ? 9 : digit - 1];
}

// One edit: `before` is the text of the file, `values` the settings put into it, and `after` the
// exact bytes expected, blanks and line breaks included.
struct EditCase {
  const char* what;
  std::string before;
  Values values;
  std::string after;
};

// Two tests run over this table, one comparing bytes and one passing the result through the
// board's reader. A new case must therefore end as a file the reader accepts without a word on
// stderr, and its values must be spelled as Read spells them, such as "1.5" for 1500 ms.
const EditCase edits[] = {
    {"a new file gets a line per setting", "", {{"time", "2.5"}, {"mode", "spell"}}, "time 2.5\nmode spell\n"},
    {"a value is changed in place",
     "label1 ABC time 1\nmode word\n",
     {{"time", "3"}},
     "label1 ABC time 3\nmode word\n"},
    {"every copy of a duplicated key gets the value (the last one counts)",
     "time 2\ncolour red\nTIME 4\n",
     {{"time", "1.5"}},
     "time 1.5\ncolour red\nTIME 1.5\n"},
    {"spell given once stays on, so every mode line becomes word",
     "mode spell\nmode word\n",
     {{"mode", "word"}},
     "mode word\nmode word\n"},
    {"the case of keys is kept",
     "MODE Word\nLabel3 xyz\n",
     {{"mode", "spell"}, {"label3", "QRS"}},
     "MODE spell\nLabel3 QRS\n"},
    {"unknown keys and their values stay, with their blanks",
     "Colour red  Voice\tlow\n",
     {{"hold", "0.5"}},
     "Colour red  Voice\tlow\nhold 0.5\n"},
    {"a file without a last line break", "label1 XY", {{"rest", "3"}}, "label1 XY\nrest 3\n"},
    {"a key alone at the end stays last, unpaired", "label2 QQ time", {{"time", "2"}}, "label2 QQ time 2\ntime"},
    {"a group key is known by its first six characters", "label12 QRS\n", {{"label1", "IOE"}}, "label12 IOE\n"},
    {"a default is not added",
     "colour red\n",
     {{"time", "1"}, {"journal_days", "400"}, {"label9", "YZ#"}},
     "colour red\n"},
    {"a default that is given is written", "journal_days 30\n", {{"journal_days", "400"}}, "journal_days 400\n"},
    {"Windows line breaks stay", "time 2\r\nlabel1 AB\r\n", {{"time", "3"}}, "time 3\r\nlabel1 AB\r\n"},
    {"a value longer than the reader's word is replaced whole",
     "time " + std::string(40, '9') + "\n",
     {{"time", "60"}},
     "time 60\n"},
    {"the journal turned off", "time 2\n", {{"journal_days", "0"}}, "time 2\njournal_days 0\n"},
    {"the groups' own cue and dwell",
     "time 2\n",
     {{"cue", "first"}, {"time_groups", "1.5"}},
     "time 2\ncue first\ntime_groups 1.5\n"},
    {"the groups' dwell given back to time", "time_groups 3\n", {{"time_groups", "0"}}, "time_groups 0\n"},
    {"the groups' defaults are not added", "", {{"cue", "spell"}, {"time_groups", "0"}}, ""},
};

using SettingsFile = EngineTest;

TEST_F(SettingsFile, EditsKeepWhatTheWindowDoesNotOwn) {
  for (const auto& c : edits) {
    SCOPED_TRACE(c.what);
    // Compares whole texts, so a lost carriage return, a doubled blank or a default added without
    // need fails as surely as a wrong value.
    EXPECT_EQ(with_values(c.before, c.values), c.after);
  }
}

// The board reads every value that the window wrote as the window shows it,
// whatever else the file holds.
TEST_F(SettingsFile, TheBoardReadsWhatTheWindowWrote) {
  for (const auto& c : edits) {
    SCOPED_TRACE(c.what);
    std::string written = with_values(c.before, c.values);
    Read read = read_as_the_board(written);
    EXPECT_EQ(read.result, conf_ok);
    // Goes through every row and not just the edited ones, so an edit that disturbs a neighbouring
    // setting is noticed too.
    for (const auto& row : setting_table) {
      SCOPED_TRACE(row.key);
      EXPECT_EQ(in_read(read, row.key), value_in(written, row)) << written;
    }
    // The loop above only shows that the window and the reader agree with each other, which they
    // would also do if both still saw the old value. This one ties the reader's result to the
    // value that was asked for.
    for (const auto& [key, value] : c.values) EXPECT_EQ(in_read(read, key), value);
  }
}

// Here `key` is the table's key, which need not be spelled as in `text`: "label05" in the file is
// found under "label0".
struct ShownCase {
  const char* what;
  std::string text;
  std::string_view key;
  std::string shown;
};

// The last two texts contain a NUL, so they are built with an explicit length; the constructor
// without one would stop at the NUL and drop what follows. "time\0x 3" is 8 bytes and "mode
// spell\0x" is 12, and these counts must change with the literals.
const ShownCase shown[] = {
    {"nothing given: the default", "", "time", "1"},
    {"the last of two", "time 2 time 3", "time", "3"},
    {"spell once given stays", "mode spell mode word", "mode", "spell"},
    {"a mode in any case", "mode WORD", "mode", "word"},
    {"a mode the board refuses is shown as it is", "mode fast", "mode", "fast"},
    {"a group by its sixth character", "label05 XYZ", "label0", "XYZ"},
    {"a key alone at the end is no value", "rest", "rest", "0"},
    {"a value as it is written", "hold 0,5", "hold", "0,5"},
    {"a NUL ends a key, as the reader reads it", std::string("time\0x 3", 8), "time", "3"},
    {"and a choice", std::string("mode spell\0x", 12), "mode", "spell"},
};

TEST_F(SettingsFile, TheValueShownIsTheOneTheBoardTakes) {
  for (const auto& c : shown) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(value_in(c.text, setting_row(c.key)), c.shown);
  }
}

// `taken` is true when check_value has to accept `value` as typed, without any trimming or change
// of case.
struct CheckCase {
  std::string_view key;
  std::string value;
  bool taken;
};

// Many entries sit on either side of a limit. For time_groups 0 stands apart from the range, so 0
// and 1 pass while 0.5 does not. "2.50" passes for time because it is still a whole number of
// tenths, and "1.55" is not. The longest list of keys accepted here has 29 characters, and one
// more is refused.
const CheckCase checks[] = {
    {"cue", "spell", true},
    {"cue", "first", true},
    {"cue", "First", false},
    {"cue", "last", false},
    {"time_groups", "0", true},
    {"time_groups", "1", true},
    {"time_groups", "1.5", true},
    {"time_groups", "60", true},
    {"time_groups", "0.5", false},
    {"time_groups", "60.1", false},
    {"time_groups", "1.55", false},
    {"time_groups", "", false},
    {"time", "0", false},
    {"time", "1", true},
    {"time", "60", true},
    {"time", "1.5", true},
    {"time", "0.9", false},
    {"time", "60.1", false},
    {"time", "1.55", false},
    {"time", "2.50", true},
    {"rest", "3.0", false},
    {"time", "1,5", false},
    {"time", "", false},
    {"time", ".5", false},
    {"time", "2.", false},
    {"time", "1e1", false},
    {"time", "-1", false},
    {"time", " 2", false},
    {"hold", "0", true},
    {"hold", "5", true},
    {"hold", "5.1", false},
    {"debounce", "0.3", true},
    {"rest", "1000", true},
    {"rest", "1001", false},
    {"rest", "2.0", false},
    {"rest", "-1", false},
    {"journal_days", "100000", true},
    {"journal_days", "100001", false},
    {"journal_days", "0", true},
    {"next", "0", true},
    {"next", "4", true},
    {"next", "5", false},
    {"next", "-1", false},
    {"next", "2.0", false},
    {"next", "", false},
    {"mode", "word", true},
    {"mode", "spell", true},
    {"mode", "Word", false},
    {"mode", "", false},
    {"label1", "ABCDE", true},
    {"label1", "ABCDEF", false},
    {"label1", "A B", false},
    {"label1", "", false},
    {"label1", "#", true},
    {"label1", "\xc3\xa4\xc3\xa4\xc3\xa4", false},
    {"label1", "456", true},
    {"label1", ".,?", true},
    {"label1", "!':;#", true},
    {"label1", "abc", false},
    {"label1", "\u00e4\u00f6B", false},
    {"label1", "\u00c4", false},
    {"label1", "A-B", false},
    {"label1", "A$", false},
    {"switch_keys", "none", true},
    {"switch_keys", "space,Return", true},
    {"switch_keys", "space,Return,KP_Enter,Escape1", true},
    {"switch_keys", "space,Return,KP_Enter,Escape12", false},
    {"switch_keys", "space,,Return", false},
    {"switch_keys", "", false},
    {"switch_buttons", "1,3", true},
    {"switch_buttons", "0", false},
};

TEST_F(SettingsFile, OutOfRangeValuesAreRefusedWithASentence) {
  for (const auto& c : checks) {
    SCOPED_TRACE(std::string(c.key) + " '" + c.value + "'");
    std::string problem = check_value(setting_row(c.key), c.value);
    // check_value answers with a sentence on refusal and an empty string on acceptance, so
    // emptiness is the verdict; the sentence is printed when the verdict is not the expected one.
    EXPECT_EQ(problem.empty(), c.taken) << problem;
  }
}

// The readers' limits are the table's: both ends of every range are read as
// written, without a complaint, and just past them the window refuses.
TEST_F(SettingsFile, TheReadersTakeTheWholeRangeOfTheTable) {
  for (const auto& row : setting_table) {
    // Only these two kinds are measured by lowest, highest and step; choices, groups and lists are
    // checked by other rules.
    if (row.kind != SettingKind::seconds && row.kind != SettingKind::whole) continue;
    SCOPED_TRACE(row.key);
    for (double end : {row.lowest, row.highest}) {
      char text[32];
      // %g leaves out trailing zeros, so 60.0 becomes "60" as Read writes it, while 60.1 stays
      // "60.1". It keeps six significant digits, enough for 100001; a limit of a million would
      // turn into "1e+06" and no longer be a plain number.
      std::snprintf(text, sizeof text, "%g", end);
      ASSERT_EQ(check_value(row, text), "");
      // When an end of the range is also the default, with_values leaves it out of an empty file.
      // The reader then falls back on its own starting value, so this comparison also holds the
      // table's defaults and Configuration's together.
      EXPECT_EQ(in_read(read_as_the_board(with_values("", {{row.key, text}})), row.key), text);
    }
    char past[32];
    // One step beyond the top is the nearest value the window could be asked for: with a step of
    // 0.1, 60 becomes 60.1.
    std::snprintf(past, sizeof past, "%g", row.highest + row.step);
    EXPECT_NE(check_value(row, past), "");
    // A default has to pass its own row's check, or the window would refuse the value it shows for
    // a setting nobody has given.
    EXPECT_EQ(check_value(row, std::string(row.default_value)), "");
  }
}

// A group the board cannot show or say is refused with the reason, and the
// board's reader refuses it alike.
TEST_F(SettingsFile, AGroupIsRefusedForWhatTheBoardCannotShowOrSay) {
  struct Case {
    const char* value;
    std::string problem;
  };
  // The shared end of every refusal. It follows "Give " when the length or a blank is at fault,
  // and a semicolon and "give " when a particular character is named first, so a change of wording
  // in check_value is matched here in one place.
  const std::string wanted = "1 to 5 capital letters, digits or the signs # . , ! ? ' : ;, without blanks";
  const Case cases[] = {
      {"ABC", ""},
      {"456", ""},
      {"", "Give " + wanted},
      {"ABCDEF", "Give " + wanted},
      {"A B", "Give " + wanted},
      {"aBC", "\"a\" is a small letter, which is said as its capital is; give " + wanted},
      {"\u00e4\u00f6B",
       "The board cannot show and say letters beyond A to Z yet, such as accented ones; give " + wanted},
      {"A-B", "\"-\" is not said in a sentence; give " + wanted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(check_value(setting_row("label1"), c.value), c.problem);
  }
}

// The window takes a group exactly when the board's reader does, whatever
// byte it holds (a blank ends the word before either sees it).
// The window writes only groups that the board reads and can say.
TEST_F(SettingsFile, TheWindowTakesOnlyGroupsTheBoardReadsAndSays) {
  // These are the six characters at which a stream ends a word in the classic locale. A group
  // containing one would reach the reader as two words, so they are left out of the comparison.
  const std::string_view blanks = " \t\n\v\f\r";
  // The counter is an int because an unsigned char could never reach 256 and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte) {
    if (blanks.find(static_cast<char>(byte)) != std::string_view::npos) continue;
    // Each byte is tried as the whole group and as its last character. Building the string from a
    // count and a character keeps byte 0 as a real character, where a C string would end before
    // it.
    for (std::string value :
         {std::string(1, static_cast<char>(byte)), "AB" + std::string(1, static_cast<char>(byte))}) {
      SCOPED_TRACE(byte);
      Configuration config;
      bool window_takes = check_value(setting_row("label1"), value).empty();
      // The reader is asked only about groups the window takes, so this checks one direction:
      // nothing the window writes is turned down. Which bytes the window takes is settled
      // separately below.
      if (window_takes) {
        EXPECT_EQ(read_conf_text(config, "label1 " + value), conf_ok);
      }
      // Spelled out here and not taken from the engine, so that a change in the accepted
      // characters shows up as a failure. A string_view made from a literal leaves out the closing
      // NUL, so byte 0 does not count as one of the signs.
      bool said_alike = (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                        std::string_view("#.,!?':;").find(static_cast<char>(byte)) != std::string_view::npos;
      EXPECT_EQ(window_takes, said_alike);
    }
  }
}

TEST_F(SettingsFile, RangesAreWordsForACarer) {
  EXPECT_EQ(range_text(setting_row("time")), "1 to 60 seconds");
  // The row whose zero has a meaning of its own: 0 is named apart from the range, because the
  // values between 0 and 1 are refused.
  EXPECT_EQ(range_text(setting_row("time_groups")), "0 (the dwell time) or 1 to 60 seconds");
  EXPECT_EQ(range_text(setting_row("cue")), "spell or first");
  EXPECT_EQ(range_text(setting_row("rest")), "0 to 1000");
  EXPECT_EQ(range_text(setting_row("mode")), "word or spell");
  EXPECT_EQ(range_text(setting_row("label4")), "1 to 5 characters");
}

TEST_F(SettingsFile, SavingReplacesTheFileWholeAndKeepsItsRights) {
  write("users/ann/aac.conf", "time 2\n");
  // The mode must differ from what a newly made file usually gets, or a save that swaps in a new
  // file without carrying the rights over could still pass.
  chmod(at("users/ann/aac.conf").c_str(), 0640);
  EXPECT_EQ(save_person_settings(engine_.dir(), "ann", "time 3\n"), "");
  EXPECT_EQ(read("users/ann/aac.conf"), "time 3\n");
  EXPECT_EQ(fs::status(at("users/ann/aac.conf")).permissions(), fs::perms(0640));
  // The directory iterator gives every entry except "." and "..", so a count of 1 means that only
  // aac.conf itself is there after the save.
  EXPECT_EQ(std::distance(fs::directory_iterator(at("users/ann")), fs::directory_iterator()), 1)
      << "no temporary file is left";
}

TEST_F(SettingsFile, ALinkIsNeitherOpenedNorWrittenThrough) {
  fs::create_directories(at("users/ann"));
  write(workdir_ / "elsewhere.conf", "time 2\n");
  // A relative link is resolved from the folder that holds it, so two steps up from users/ann lead
  // to the file written above.
  fs::create_symlink("../../elsewhere.conf", at("users/ann/aac.conf"));
  EXPECT_NE(open_person_settings(engine_.dir(), "ann").problem, "");
  EXPECT_NE(save_person_settings(engine_.dir(), "ann", "time 3\n"), "");
  EXPECT_EQ(read("elsewhere.conf"), "time 2\n");
  // The unchanged target is not proof enough: a save that puts a new file in the link's place
  // would leave the target alone as well, but the link would be gone.
  EXPECT_TRUE(fs::is_symlink(at("users/ann/aac.conf")));
}

TEST_F(SettingsFile, AFolderInPlaceOfTheFileIsLeftAlone) {
  fs::create_directories(at("users/ann/aac.conf"));
  EXPECT_NE(open_person_settings(engine_.dir(), "ann").problem, "");
  EXPECT_NE(save_person_settings(engine_.dir(), "ann", "time 3\n"), "");
  // The refusal must also leave the folder standing, so neither opening nor saving may clear the
  // way for a file.
  EXPECT_TRUE(fs::is_directory(at("users/ann/aac.conf")));
}

TEST_F(SettingsFile, ANewPersonStartsFromTheDefaultSettings) {
  write(workdir_ / "aac.conf.default", "label1 ABC\nmode word\n");
  // Nothing has been made for this person beforehand, so the text has to come from
  // aac.conf.default, and the save below has to create the person's folder as well as the file.
  PersonSettings opened = open_person_settings(engine_.dir(), "newcomer");
  EXPECT_EQ(opened.problem, "");
  EXPECT_EQ(opened.text, "label1 ABC\nmode word\n");
  // The default text goes through with_values like any other, so its two lines stay as they are
  // and only the changed setting is added after them.
  EXPECT_EQ(save_person_settings(engine_.dir(), "newcomer", with_values(opened.text, {{"time", "2"}})), "");
  EXPECT_EQ(read("users/newcomer/aac.conf"), "label1 ABC\nmode word\ntime 2\n");
}

// The shipped layouts are offered by name with the groups the board would
// read from them, and the cue and the row of next words they are made for;
// other files of the folder are not layouts.
TEST_F(SettingsFile, LayoutsAreTheConfigurationsOfTheFolder) {
  // A folder with the right ending and a file with the wrong one: a name that fits is not enough,
  // and neither is being a regular file.
  fs::create_directories(workdir_ / "layouts" / "folder.aac.conf");
  write(workdir_ / "layouts" / "notes.txt", "label1 XXX");
  for (const char* name : {"word-mode", "spell-mode", "word-mode-fast"}) {
    fs::copy_file(fs::path(KIVO_SOURCE_RUNTIME) / "layouts" / (std::string(name) + ".aac.conf"),
                  workdir_ / "layouts" / (std::string(name) + ".aac.conf"));
  }
  auto layouts = layouts_in(at("layouts").string());
  // The list must have its three entries before they are indexed below, so this stops the test.
  // The entries are expected in order of name, not in the order in which they were copied.
  ASSERT_EQ(layouts.size(), 3u);
  EXPECT_EQ(layouts[0].name, "spell-mode");
  EXPECT_EQ(layouts[1].name, "word-mode");
  EXPECT_EQ(layouts[2].name, "word-mode-fast");
  // Entry 0, spell-mode, is passed over because the exact pair of settings compared here, cue and
  // next, is that of the word layouts; a spell layout also brings a debounce.
  for (const std::size_t i : {1, 2}) {
    // Putting the layout in place as aac.conf and reading it gives the board's own view of it,
    // against which the groups and settings found by layouts_in are compared.
    write(workdir_ / "aac.conf", read(fs::path(KIVO_SOURCE_RUNTIME) / "layouts" / (layouts[i].name + ".aac.conf")));
    testing::internal::CaptureStderr();
    ASSERT_EQ(read_conf_file("aac.conf"), conf_ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(layouts[i].groups, label);
    using Settings = std::vector<std::pair<std::string_view, std::string>>;
    EXPECT_EQ(layouts[i].settings, (Settings{{"cue", std::string(cue_name(group_settings.cue))},
                                             {"next", std::to_string(engine_.config().next_words)}}));
  }
  EXPECT_EQ(layouts[2].settings[0].second, "first") << "the fast layout is made for its cue";
  // A missing folder gives an empty list and no exception.
  EXPECT_TRUE(layouts_in(at("no such folder").string()).empty());
}

// A shipped spell layout brings its debounce as a floor: a carer's lower
// value (or none) is raised to it, a higher one is kept, and a layout
// without one changes nothing.
TEST_F(SettingsFile, ASpellLayoutRaisesTheDebounceAndNeverLowersIt) {
  auto layouts = layouts_in(std::string(KIVO_SOURCE_RUNTIME) + "/layouts");
  auto named = [&](const std::string& name) {
    auto it = std::find_if(layouts.begin(), layouts.end(), [&](const Layout& l) { return l.name == name; });
    EXPECT_NE(it, layouts.end()) << name;
    return *it;
  };
  const SettingRow& debounce = *std::find_if(setting_table.begin(), setting_table.end(),
                                             [](const SettingRow& row) { return row.key == "debounce"; });
  const SettingRow& time = *std::find_if(setting_table.begin(), setting_table.end(),
                                         [](const SettingRow& row) { return row.key == "time"; });
  struct Case {
    const char* layout;
    const SettingRow* row;
    const char* current;
    // nullopt means that the layout leaves the current value alone; a text is the value to put in
    // its place.
    std::optional<std::string> raised;
  };
  // An empty current value counts as none and is raised like "0". A value equal to the floor, 0.3,
  // is left alone, and so is 0.5. The last case asks about time, which spell-mode must not raise
  // although it raises the debounce.
  const Case cases[] = {
      {"spell-mode", &debounce, "0", "0.3"},
      {"spell-mode", &debounce, "", "0.3"},
      {"spell-mode", &debounce, "0.2", "0.3"},
      {"spell-mode", &debounce, "0.3", std::nullopt},
      {"spell-mode-fast", &debounce, "0.5", std::nullopt},
      {"spell-mode-fast", &debounce, "0", "0.3"},
      {"word-mode-fast", &debounce, "0", std::nullopt},
      {"spell-mode", &time, "5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + std::string(c.row->key) + " '" + c.current + "'");
    EXPECT_EQ(raised_by_layout(named(c.layout), *c.row, c.current), c.raised);
  }
}

// A layout is offered by the title of its ".about" and says what the person
// must learn; without one, by its name.
TEST_F(SettingsFile, LayoutsHaveATitleAndWhatThePersonLearns) {
  fs::create_directories(workdir_ / "layouts");
  for (const char* name : {"word-mode-fast", "spell-mode"}) {
    fs::copy_file(fs::path(KIVO_SOURCE_RUNTIME) / "layouts" / (std::string(name) + ".aac.conf"),
                  workdir_ / "layouts" / (std::string(name) + ".aac.conf"));
  }
  // Only this layout gets its ".about", so spell-mode beside it shows the fallback: its name as
  // the title and nothing to learn.
  fs::copy_file(fs::path(KIVO_SOURCE_RUNTIME) / "layouts" / "word-mode-fast.about",
                workdir_ / "layouts" / "word-mode-fast.about");
  auto layouts = layouts_in(at("layouts").string());
  ASSERT_EQ(layouts.size(), 2u);
  EXPECT_EQ(layouts[0].title, "spell-mode");
  EXPECT_EQ(layouts[0].learning, "");
  EXPECT_EQ(layouts[1].title, "Word mode, fast (first letters and next words)");
  // rfind with start position 0 can only match at the very beginning, so a result of 0 means the
  // text starts with these words.
  EXPECT_EQ(layouts[1].learning.rfind("Which letters each group holds", 0), 0u);
  // Every shipped layout has its title and its line on what is learnt.
  for (const auto& layout : layouts_in(std::string(KIVO_SOURCE_RUNTIME) + "/layouts")) {
    // A missing ".about" makes the title fall back to the name, so a title equal to the name gives
    // away a shipped layout without one.
    EXPECT_NE(layout.title, layout.name) << layout.name;
    EXPECT_FALSE(layout.learning.empty()) << layout.name;
  }
}

// Files made of the words a carer's file holds (keys of every setting in
// any case, other keys, values, any blanks and line breaks, a key alone at
// the end): whatever the window puts in, the board reads every value as the
// window shows it, and the other words stay as they were, in their order.
TEST_F(SettingsFile, GeneratedFilesKeepTheirOtherWordsAndReadAsShown) {
  // "label52" belongs to label5 because six characters decide, while "colour", "voice" and "x"
  // belong to no setting and must survive each edit.
  const std::vector<std::string> keys = {"time",         "TIME",   "mode",   "Mode",    "hold",   "debounce", "rest",
                                         "journal_days", "label1", "LABEL0", "label52", "colour", "voice",    "x",
                                         "Time_Groups",  "next",   "NEXT"};
  // Each setting named in `keys` needs at least one value here that check_value accepts, or the
  // loop that draws values for it would never end. Adding "recall" to the keys, for example, would
  // call for "recent" or "count".
  const std::vector<std::string> values = {"2", "1.5", "0", "3", "word", "spell", "AB", "Q#", "low"};
  const std::vector<std::string> blanks = {" ", "\n", "\t", "\r\n", "  ", "\n\n"};
  const Values edits[] = {{{"time", "4.5"}},
                          {{"mode", "word"}, {"hold", "1"}},
                          {{"mode", "spell"}, {"label1", "XYZ"}, {"label0", "9"}},
                          {{"rest", "7"}, {"journal_days", "0"}, {"debounce", "0.2"}},
                          {{"next", "3"}}};
  // A fixed seed makes each run build the same 400 files, so a failure can be repeated. The
  // multiplication wraps around, which is well defined for an unsigned type.
  unsigned state = 2024;
  auto pick = [&state](std::size_t n) {
    state = state * 1103515245u + 12345u;
    // Uses the upper bits because the low bits of such a generator repeat after very few draws.
    // The result lies in 0 to n - 1, and n must not be 0.
    return (state >> 16) % n;
  };
  for (int round = 0; round < 400; ++round) {
    std::string text;
    std::vector<std::string> other_words;
    // Draws 0 to 7 pairs, so an empty file, or one holding nothing but a lone key, is among the
    // cases.
    for (std::size_t pairs = pick(8); pairs > 0; --pairs) {
      std::string key = keys[pick(keys.size())];
      // A value that the board reads as written for its key.
      const SettingRow* owner = nullptr;
      for (const auto& row : setting_table) {
        // Ownership depends on the key alone, so an empty value is enough to ask. Using pair_sets
        // rather than comparing texts also covers other cases of letters and longer group keys.
        if (pair_sets({key, ""}, row)) owner = &row;
      }
      std::string value = values[pick(values.size())];
      while (owner && !check_value(*owner, value).empty()) value = values[pick(values.size())];
      text += key + blanks[pick(blanks.size())] + value + blanks[pick(blanks.size())];
      if (!owner) other_words.insert(other_words.end(), {key, value});
    }
    bool key_alone_at_end = pick(4) == 0;
    // This key is not put into other_words, so conf_pairs below must not report it as a pair, even
    // when it is one that no setting owns.
    if (key_alone_at_end) text += keys[pick(keys.size())];
    const Values& edit = edits[pick(std::size(edits))];
    SCOPED_TRACE(text);
    std::string written = with_values(text, edit);

    Read read = read_as_the_board(written, !key_alone_at_end);
    ASSERT_EQ(read.result, conf_ok) << written;
    for (const auto& row : setting_table) EXPECT_EQ(in_read(read, row.key), value_in(written, row)) << row.key;
    for (const auto& [key, value] : edit) EXPECT_EQ(in_read(read, key), value) << key;
    std::vector<std::string> kept;
    for (const auto& pair : conf_pairs(written)) {
      bool owned = false;
      for (const auto& row : setting_table) owned = owned || pair_sets(pair, row);
      if (!owned) kept.insert(kept.end(), {pair.key, pair.value});
    }
    // Comparing the flat lists checks the number, the order and the pairing of the foreign words
    // at once.
    EXPECT_EQ(kept, other_words) << written;
  }
}

}  // namespace
