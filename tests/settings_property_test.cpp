// The settings window against the board's reader over generated hostile
// files: every file the board refuses is shown as refused; the fields show
// what the board takes; a mended file is one the board takes with the same
// settings; and every file the window saves is read by the board with
// exactly the changed settings changed. KIVO_PROPERTY_TEXTS sets how many
// texts (a campaign: a million).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/config/conf_reader.h"
#include "engine/config/conf_text.h"
#include "engine/config/setting_value.h"
#include "engine/config/settings_judgement.h"
#include "support/hostile_conf.h"

namespace {

using Values = std::vector<std::pair<std::string_view, std::string>>;

// Unset or empty gives 3000. A text that is no number gives 0, and then the closing check on
// refused files fails, so a mistyped count does not pass unnoticed.
long text_count() {
  const char* set = std::getenv("KIVO_PROPERTY_TEXTS");
  return set && *set ? std::atol(set) : 3000;
}

// Starts from a fresh Configuration and stops at the first refusal, so the config of a refused
// text holds only what was read up to there.
ConfReading board_reading(const std::string& text) {
  return read_conf(text, Configuration{}, ReadUntil::first_refusal, {});
}

// The setting of `row` in `config`, as one text to compare.
std::string setting_of(const Configuration& config, const SettingRow& row) {
  std::string_view key = row.key;
  if (row.kind == SettingKind::group)
    return config.label[static_cast<std::size_t>(&row - setting_table.data()) - first_group_row];
  if (key == "time") return std::to_string(config.wait_time);
  if (key == "mode") return std::to_string(config.spell_mode);
  if (key == "cue") return std::string(cue_name(config.group_settings.cue));
  if (key == "time_groups") return std::to_string(config.group_settings.dwell_ms);
  if (key == "hold") return std::to_string(config.switch_settings.hold_ms);
  if (key == "debounce") return std::to_string(config.switch_settings.debounce_ms);
  if (key == "rest") return std::to_string(config.switch_settings.rest_cycles);
  if (key == "next") return std::to_string(config.next_words);
  if (key == "recall") return config.recall_by_recency ? "recent" : "count";
  if (key == "context") return config.words_in_context ? "on" : "off";
  if (key == "journal_days") return std::to_string(config.journal_days);
  if (key == "text_size") return std::to_string(config.text_points);
  if (key == "full_screen") return config.full_screen ? "on" : "off";
  if (key == "switch_keys") {
    std::string list;
    for (const auto& k : config.switch_settings.wiring.keys) list += k + ",";
    return list;
  }
  if (key == "switch_buttons") {
    std::string list;
    for (unsigned b : config.switch_settings.wiring.buttons) list += std::to_string(b) + ",";
    return list;
  }
  // A row added to the table without a line above ends here and fails the test, so new settings
  // cannot slip past the comparison.
  ADD_FAILURE() << "a setting the test does not know: " << key;
  return "";
}

// What the board takes for `row` from `value` alone.
std::string setting_from(const SettingRow& row, const std::string& value) {
  return setting_of(board_reading(std::string(row.key) + " " + value).config, row);
}

// Values a carer may type into a field; the window's own check keeps those
// it writes.
std::vector<std::string> typed_values(const SettingRow& row) {
  switch (row.kind) {
    case SettingKind::seconds: return {"0", "1", "2.5", "5", "0.3", "60", "1.0", "04", "61"};
    case SettingKind::whole: return {"0", "1", "4", "04", "100", "1000", "40", "5.0"};
    case SettingKind::choice: return {"word", "spell", "first", "on", "off"};
    case SettingKind::group: return {"XY#", "Q", "ABCDE", "\xc3\xa4", "ab", "ABCDEF"};
    case SettingKind::keys: return {"none", "space", "space,Return", "KP_Enter", "space,,x", "a-b"};
    case SettingKind::buttons: return {"none", "1", "1,3", "0", "12", "x"};
  }
  return {};
}

struct Counts {
  long refused = 0, mended = 0, saved = 0, changes = 0;
};

// Takes one text through judging, mending where called for, and saving with random changes. An
// ASSERT that fails leaves only this function, which is why the loop that calls it looks for a
// fatal failure itself.
void check_one(const std::string& text, HostileConf& random, Counts& counts) {
  ConfReading board = board_reading(text);
  SettingsJudgement judged = judge_settings(text);
  bool refuses = board.result != conf_ok;
  ASSERT_EQ(judged.board_refuses, refuses) << text;
  bool listed = false;
  for (const auto& line : judged.lines) listed = listed || line.kind == FindingKind::refuses_file;
  // Holds both ways: a refused file needs at least one refusing line, and an accepted file may
  // have none.
  ASSERT_EQ(listed, refuses) << "every refused file shows a refusing line: " << text;
  counts.refused += refuses;

  std::string edited = text;
  // A refused file has to be mended before anything can be saved into it. One that the board takes
  // but that has findings is mended only on some draws, so unmended findings also reach the save
  // below.
  if (refuses || (!judged.lines.empty() && random.chance(2))) {
    edited = mended_settings(text);
    ConfReading mended = board_reading(edited);
    ASSERT_EQ(mended.result, conf_ok) << text;
    for (const auto& row : setting_table) {
      // The yardstick is judged.config and not board.config, because the board's reading stops at
      // the first refusal and may lack the settings after it.
      ASSERT_EQ(setting_of(mended.config, row), setting_of(judged.config, row)) << row.key << " in " << text;
    }
    // The judgement must be made anew, since the values compared and changed below have to be
    // those of the mended text.
    judged = judge_settings(edited);
    ASSERT_TRUE(judged.lines.empty()) << edited;
    ++counts.mended;
  }
  ConfReading base = board_reading(edited);
  // A field shows what the board takes, wherever the window would write it.
  for (std::size_t i = 0; i < setting_table.size(); ++i) {
    const auto& shown = judged.values[i];
    // A value the window would refuse may be shown just as it stands in the file, so only values
    // it could write are held against the board.
    if (check_value(setting_table[i], shown).empty()) {
      ASSERT_EQ(setting_from(setting_table[i], shown), setting_of(base.config, setting_table[i]))
          << setting_table[i].key << " shown as " << shown << " in " << edited;
    }
  }

  Values changes;
  std::vector<bool> changed(setting_table.size());
  for (std::size_t i = 0; i < setting_table.size(); ++i) {
    if (!random.chance(4)) continue;
    auto typed = typed_values(setting_table[i]);
    std::string value = typed[static_cast<std::size_t>(random.pick(typed.size()))];
    // Skips values equal to the shown one, so each entry in `changes` is a real change.
    if (!check_value(setting_table[i], value).empty() || value == judged.values[i]) continue;
    changes.emplace_back(setting_table[i].key, value);
    changed[i] = true;
  }
  std::string written = with_values(edited, changes);
  ConfReading after = board_reading(written);
  ASSERT_EQ(after.result, conf_ok) << written;
  ASSERT_TRUE(board_takes(written));
  std::size_t c = 0;
  for (std::size_t i = 0; i < setting_table.size(); ++i) {
    const SettingRow& row = setting_table[i];
    // `changes` holds an entry for each marked row, in table order, so c moves forward only on
    // changed rows and stays in step. Unmarked rows must still read as they did before the save.
    std::string expected = changed[i] ? setting_from(row, changes[c++].second) : setting_of(base.config, row);
    ASSERT_EQ(setting_of(after.config, row), expected) << row.key << " in " << written;
  }
  ++counts.saved;
  counts.changes += static_cast<long>(changes.size());
}

TEST(SettingsProperty, WhatTheWindowJudgesAndSavesIsWhatTheBoardReads) {
  HostileConf random(20270103);
  Counts counts;
  long n = text_count();
  // Stops at the first text that fails, so a long run does not bury it under later ones.
  for (long i = 0; i < n && !testing::Test::HasFatalFailure(); ++i) check_one(random.text(), random, counts);
  std::printf("%ld texts: %ld refused by the board, %ld mended, %ld saved with %ld changes\n", n, counts.refused,
              counts.mended, counts.saved, counts.changes);
  // More than one text in twenty must be refused, over 150 of the usual 3000; otherwise the
  // mending would hardly be tried.
  EXPECT_GT(counts.refused, n / 20) << "the texts reach refused files";
}

// The faults a carer met: each file is refused by the board, shown as
// refused by the window, and mended into one the board reads.
struct RefusedCase {
  const char* what;
  std::string text;
  // Counted from 1, the line of the first finding the window lists.
  std::size_t line;
};

TEST(SettingsProperty, FilesTheBoardRefusesAreShownAndMended) {
  const RefusedCase cases[] = {
      {"a group with no digit", "label1 XYZ\nlabelx ABC\n", 2},
      {"a bad mode before a good one", "mode fast\nmode word\n", 1},
      {"a long group before a short one", "label1 ABCDEF\nlabel1 ABC\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(board_reading(c.text).result, conf_ok);
    SettingsJudgement judged = judge_settings(c.text);
    EXPECT_TRUE(judged.board_refuses);
    ASSERT_FALSE(judged.lines.empty());
    EXPECT_EQ(judged.lines.front().line, c.line);
    // Adding a good setting does not heal a refused file; the same edit is accepted once the text
    // has been mended.
    EXPECT_FALSE(board_takes(with_values(c.text, {{"time", "2"}})));
    EXPECT_TRUE(board_takes(with_values(mended_settings(c.text), {{"time", "2"}})));
  }
  // The overlong group goes but its line break stays, so the lines after it keep their numbers.
  // The unreadable hold keeps its key and gets 0.
  EXPECT_EQ(mended_settings("label1 ABCDEF\nlabel1 ABC\nhold x\n"), "\nlabel1 ABC\nhold 0\n");
}

TEST(SettingsProperty, TheWindowRefusesWhatTheBoardIgnores) {
  // A leading zero is refused for next but accepted for rest below, although both are whole
  // numbers, so one rule for leading zeros would not fit every row.
  EXPECT_NE(check_value(setting_row("next"), "04"), "");
  EXPECT_EQ(check_value(setting_row("next"), "4"), "");
  EXPECT_EQ(check_value(setting_row("rest"), "0040"), "");
}

TEST(SettingsProperty, GroupsThatSoundAlikeAreShown) {
  // Only group 2 is given; the "ABC" of group 1 is its default. Collisions are thus looked for in
  // the settings as a whole and not just among the lines of the file.
  SettingsJudgement judged = judge_settings("cue first\nlabel2 AXY\n");
  ASSERT_EQ(judged.collisions.size(), 1u);
  EXPECT_EQ(judged.collisions[0],
            "kivo: aac.conf: cue first: groups 1 \"ABC\", 2 \"AXY\" all begin with \"a\"; they are spelled out");
}

}  // namespace
