// The configuration reader: what each kind of aac.conf gives, and that damaged
// or hostile files end with a clear result instead of a crash or a half-read
// table.
#include <filesystem>
#include <map>
#include <string>

#include "engine/config/config.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::array<std::string, 10> defaults = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};

struct ConfCase {
  const char* what;
  std::string content;
  int result;
  std::map<int, std::string> labels;  // entries that differ from the defaults
  int spell_mode;
  int wait_time;
};

std::array<std::string, 10> with(const std::map<int, std::string>& changes) {
  auto out = defaults;
  for (const auto& [entry, text] : changes) out[entry] = text;
  return out;
}

const std::string long_word(10000, 'Q');

// Every case starts from word mode and a one-second dwell.
const ConfCase cases[] = {
    {"empty file", "", 1, {}, 0, 1000},
    {"only white space", " \n\t\n ", 1, {}, 0, 1000},
    {"upper-case key", "LABEL3 XYZ", 1, {{2, "XYZ"}}, 0, 1000},
    {"label0 is the tenth entry", "label0 789", 1, {{9, "789"}}, 0, 1000},
    {"only the sixth character selects", "label12 QRS", 1, {{0, "QRS"}}, 0, 1000},
    {"five characters fit", "label5 ABCDE", 1, {{4, "ABCDE"}}, 0, 1000},
    {"bare key label", "label ABC", -2, {}, 0, 1000},
    {"labelx", "labelx ABC", -2, {}, 0, 1000},
    {"six-character label", "label1 ABCDEF", -2, {}, 0, 1000},
    {"labels before a refused one stay", "label2 XY label3 TOOLONG label4 ZZ", -2, {{1, "XY"}}, 0, 1000},
    // A group holds what the board can show and say, one character a letter.
    {"digits", "label1 456", 1, {{0, "456"}}, 0, 1000},
    {"signs said in a sentence too",
     "label1 .,? label2 !':; label3 A#",
     1,
     {{0, ".,?"}, {1, "!':;"}, {2, "A#"}},
     0,
     1000},
    // A stored file's group that the settings window would not write is
    // still read as boards have always read it.
    {"small letters", "label1 abc", 1, {{0, "abc"}}, 0, 1000},
    {"letters beyond A to Z, five bytes", "label1 \u00e4\u00f6B", 1, {{0, "\u00e4\u00f6B"}}, 0, 1000},
    {"a sign the sentence does not say", "label1 A$", 1, {{0, "A$"}}, 0, 1000},
    {"six bytes", "label1 \u00e4\u00f6\u00fc", -2, {}, 0, 1000},
    {"last occurrence wins", "label1 AB label1 CD", 1, {{0, "CD"}}, 0, 1000},
    {"mode SPELL", "mode SPELL", 1, {}, 1, 1000},
    {"mode Word", "mode Word", 1, {}, 0, 1000},
    {"word after spell keeps spell mode", "mode spell mode word", 1, {}, 1, 1000},
    {"mode fast stops the reading", "mode fast time 3", -3, {}, 0, 1000},
    {"time 2.5", "time 2.5", 1, {}, 0, 2500},
    {"time 1.9999 is cut toward zero", "time 1.9999", 1, {}, 0, 1999},
    {"time 1", "time 1", 1, {}, 0, 1000},
    {"time 0.5", "time 0.5", 1, {}, 0, 1000},
    {"time 0", "time 0", 1, {}, 0, 1000},
    {"time -3", "time -3", 1, {}, 0, 1000},
    {"time abc", "time abc", 1, {}, 0, 1000},
    {"time with a unit after the number", "time 2.5s", 1, {}, 0, 2500},
    {"time with an exponent", "TIME 3e0", 1, {}, 0, 3000},
    {"time with a dangling exponent", "time 2e", 1, {}, 0, 2000},
    {"time with a trailing point", "time 3.", 1, {}, 0, 3000},
    {"time in hexadecimal is not read as such", "time 0x10", 1, {}, 0, 1000},
    {"time 1e300 is held at a minute", "time 1e300", 1, {}, 0, 60000},
    {"time beyond the range of a double", "time 1e999", 1, {}, 0, 60000},
    {"time just beyond the range of an int", "time 2147484", 1, {}, 0, 60000},
    {"time at the largest int", "time 2147483.647", 1, {}, 0, 60000},
    {"time of a minute", "time 60", 1, {}, 0, 60000},
    {"time just under a minute", "time 59.9999", 1, {}, 0, 59999},
    {"time just over a minute", "time 60.001", 1, {}, 0, 60000},
    {"time inf", "time inf", 1, {}, 0, 1000},
    {"time nan", "time nan", 1, {}, 0, 1000},
    {"time -inf", "time -inf", 1, {}, 0, 1000},
    {"key and value on two lines", "label1\nABC\n", 1, {{0, "ABC"}}, 0, 1000},
    {"unknown pair skipped", "colour red label2 XYZ", 1, {{1, "XYZ"}}, 0, 1000},
    {"several pairs on a line, tabs between", "label1\tA1 mode spell\ttime 2", 1, {{0, "A1"}}, 1, 2000},
    {"key alone at the end", "label1 ABC label2", 1, {{0, "ABC"}}, 0, 1000},
    {"mode alone at the end", "mode", 1, {}, 0, 1000},
    {"10,000-character label value", "label1 " + long_word, -2, {}, 0, 1000},
    {"10,000-character key beginning label1", "label1" + long_word + " ABC", 1, {{0, "ABC"}}, 0, 1000},
    {"a cut word keeps keys and values paired", "colour " + long_word + " label2 XY", 1, {{1, "XY"}}, 0, 1000},
    {"10,000-character time value", "time " + std::string(10000, '9'), 1, {}, 0, 60000},
    {"100,000 lines before the last pair",
     [] {
       std::string lines;
       for (int i = 0; i < 100000; ++i) lines += "colour red\n";
       return lines + "time 3\n";
     }(),
     1,
     {},
     0,
     3000},
};

using ConfigReader = EngineTest;

TEST_F(ConfigReader, TableOfFiles) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(workdir_ / "aac.conf", c.content);
    spell_mode = 0;
    wait_time = 1000;
    EXPECT_EQ(read_conf_file("aac.conf"), c.result);
    EXPECT_EQ(label, with(c.labels));
    EXPECT_EQ(spell_mode, c.spell_mode);
    EXPECT_EQ(wait_time, c.wait_time);
  }
}

TEST_F(ConfigReader, MissingFileKeepsTheDefaults) {
  label[3] = "left";
  EXPECT_EQ(read_conf_file("aac.conf"), -1);
  EXPECT_EQ(label, defaults);
  EXPECT_EQ(spell_mode, 0);
  EXPECT_EQ(wait_time, 1000);
}

// A path that opens but cannot be read as a file must not pass for an empty,
// valid configuration: the board has to report it.
TEST_F(ConfigReader, UnreadableFileIsNotAConfiguration) {
  fs::create_directory(workdir_ / "aac.conf");
  label[3] = "left";
  EXPECT_EQ(read_conf_file("aac.conf"), -1);
  EXPECT_EQ(label, defaults);
}

// A dwell that no one could mean is said on standard error, with the value
// read; one that is meant is not.
TEST_F(ConfigReader, DwellBeyondAMinuteIsSaid) {
  struct Case {
    const char* content;
    const char* said;
  };
  const Case cases[] = {
      {"time 99999", "kivo: the dwell time 99999 in aac.conf is longer than 60 seconds; 60 seconds are used\n"},
      {"time 61", "kivo: the dwell time 61 in aac.conf is longer than 60 seconds; 60 seconds are used\n"},
      {"time 60", ""},
      {"time 2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    write(workdir_ / "aac.conf", c.content);
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_conf_file("aac.conf"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
  }
}

// Each call starts again from the default labels, but the mode and the dwell
// are the program's own state and stay as they were unless the file sets them.
TEST_F(ConfigReader, DefaultsRestoredOnEveryCallButModeAndTimeKept) {
  write(workdir_ / "aac.conf", "label1 ZZ mode spell time 4");
  ASSERT_EQ(read_conf_file("aac.conf"), 1);
  ASSERT_EQ(label[0], "ZZ");

  write(workdir_ / "aac.conf", "label2 YY");
  EXPECT_EQ(read_conf_file("aac.conf"), 1);
  EXPECT_EQ(label, with({{1, "YY"}}));
  EXPECT_EQ(spell_mode, 1);
  EXPECT_EQ(wait_time, 4000);

  EXPECT_EQ(read_conf_file("no such file"), -1);
  EXPECT_EQ(label, defaults);
  EXPECT_EQ(spell_mode, 1);
  EXPECT_EQ(wait_time, 4000);
}

// Random bytes, NULs included, hold no key the reader knows: it reads to the
// end and leaves everything as it was.
TEST_F(ConfigReader, BinaryFileIsReadSafely) {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>((state >> 16) & 0xff));
    if (i % 97 == 0) bytes.push_back('\0');
  }
  write(workdir_ / "aac.conf", bytes);
  EXPECT_EQ(read_conf_file("aac.conf"), 1);
  EXPECT_EQ(label, defaults);
  EXPECT_EQ(spell_mode, 0);
  EXPECT_EQ(wait_time, 1000);
}

struct LabelKeyCase {
  const char* key;
  int is_label;
  int set_label;  // with the value "AB"
  int entry;      // the entry that receives "AB", or -1
};

const LabelKeyCase label_keys[] = {
    {"label1", 1, 1, 0},   {"LaBeL9", 1, 1, 8},   {"label0", 1, 1, 9},    {"label", 1, -1, -1}, {"labe", 0, -1, -1},
    {"label-", 1, -1, -1}, {"label:", 1, -1, -1}, {"xlabel1", 0, -1, -1}, {"", 0, -1, -1},
};

TEST_F(ConfigReader, LabelKeys) {
  for (const auto& c : label_keys) {
    SCOPED_TRACE(c.key);
    label = defaults;
    EXPECT_EQ(is_label(c.key), c.is_label);
    if (c.is_label == 1) {
      EXPECT_EQ(set_label(c.key, "AB"), c.set_label);
      EXPECT_EQ(label, c.entry < 0 ? defaults : with({{c.entry, "AB"}}));
    }
  }
}

}  // namespace
