// The layout search of kivo-sim: its rules, that it never gives back worse
// than it was given, and that the aac.conf it writes reads back the same.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/config/config.h"
#include "engine/system/files.h"
#include "tools/sim/audible_layout.h"
#include "tools/sim/figures.h"
#include "tools/sim/layout_search.h"
#include "tools/sim/speech_durations.h"

namespace {

const Layout alphabetical = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};

// A cost that wants the given characters early: a real landscape with many
// local minima, and one that would move the function characters if it could.
double early_is_cheap(const Layout& l, const std::string& wanted) {
  double s = 0;
  for (int g = 0; g < 10; ++g) {
    for (std::size_t p = 0; p < l[g].size(); ++p) {
      if (wanted.find(l[g][p]) != std::string::npos) s += g * 3 + static_cast<double>(p) + (g == 9 ? 0.5 : 0);
    }
  }
  return s;
}

TEST(LayoutRules, FunctionCharactersKeepTheirPosition) {
  EXPECT_TRUE(keeps_layout_rules(alphabetical, alphabetical));
  EXPECT_TRUE(keeps_layout_rules(alphabetical, {"ABC", "123", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "DEF"}))
      << "the function group may move";
  EXPECT_FALSE(keeps_layout_rules(alphabetical, {"1BC", "D2F", "GH3", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "AEI"}))
      << "the function characters among letters";
  EXPECT_FALSE(
      keeps_layout_rules(alphabetical, {"12C", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "AB3"}));
  EXPECT_FALSE(keeps_layout_rules(alphabetical, {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "Y#Z", "123"}))
      << "'#' stays third";
  EXPECT_FALSE(
      keeps_layout_rules(alphabetical, {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "213"}));
  EXPECT_FALSE(keeps_layout_rules(alphabetical, {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "12"}))
      << "a character lost";
  EXPECT_FALSE(keeps_layout_rules(alphabetical, {"ABCD", "EF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"}))
      << "four in a group";
}

TEST(LayoutSearch, FindsBetterAndKeepsTheRules) {
  for (const std::string wanted : {"123#", "ETAOINS", "ZQXJ3"}) {
    auto cost = [&](const Layout& l) { return early_is_cheap(l, wanted); };
    SearchResult r = search_layout(alphabetical, GroupCue::spell, cost, std::chrono::milliseconds(300), 7);
    EXPECT_TRUE(keeps_layout_rules(alphabetical, r.best)) << wanted << ": " << layout_conf_lines(r.best);
    EXPECT_EQ(unheard_message(r.best), "") << wanted;
    EXPECT_LT(r.seconds, cost(alphabetical)) << wanted;
    EXPECT_DOUBLE_EQ(r.seconds, cost(r.best));
  }
}

TEST(LayoutSearch, UnderCueFirstNoTwoGroupsBeginAlike) {
  const Layout repeated = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};
  EXPECT_TRUE(keeps_layout_rules(repeated, repeated, GroupCue::first));
  Layout given = {"ABC", "ADE", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ#", "123"};
  EXPECT_TRUE(keeps_layout_rules(given, given, GroupCue::spell));
  EXPECT_FALSE(keeps_layout_rules(given, given, GroupCue::first));
  // A cost that asks for the two A's to begin groups: under cue first the
  // search finds only layouts where they do not both begin one.
  auto cost = [](const Layout& l) {
    int a_first = 0;
    for (const auto& g : l) a_first += g[0] == 'A' ? 1 : 0;
    return 10.0 - a_first;
  };
  SearchResult r = search_layout(given, GroupCue::first, cost, std::chrono::milliseconds(200), 5);
  EXPECT_TRUE(keeps_layout_rules(given, r.best, GroupCue::first) || r.best == given);
}

TEST(LayoutSearch, NeverWorseThanGiven) {
  // A cost that every change makes worse: the given layout comes back.
  auto cost = [](const Layout& l) { return l == alphabetical ? 1.0 : 2.0; };
  SearchResult r = search_layout(alphabetical, GroupCue::spell, cost, std::chrono::milliseconds(100), 3);
  EXPECT_EQ(r.best, alphabetical);
  EXPECT_EQ(r.seconds, 1.0);
}

TEST(LayoutConf, WrittenLayoutReadsBack) {
  auto path = std::filesystem::temp_directory_path() / "kivo-sim-layout-test.conf";
  const Layout layout = {"1OE", "A2T", "IN3", "SHR", "DLY", "UMW", "CGF", "PBK", "VJ#", "XZQ"};
  const GroupSettings groups[] = {{}, {GroupCue::first, 0}, {GroupCue::spell, 1200}, {GroupCue::first, 2500}};
  // The settings go with the layout: the check of a layout found is
  // simulated under the settings the search ran under.
  for (bool spelling : {true, false}) {
    for (const GroupSettings& g : groups) {
      const int next_words = g.dwell_ms > 0 ? 3 : 0;
      ASSERT_TRUE(write_file(path.string(), layout_conf(layout, spelling, 1500, g, next_words)));
      Configuration config;
      ASSERT_EQ(read_conf_file(config, path.string()), conf_ok);
      EXPECT_EQ(config.label, layout);
      EXPECT_EQ(config.spell_mode, spelling ? 1 : 0);
      EXPECT_EQ(config.wait_time, 1500);
      EXPECT_EQ(config.group_settings.cue, g.cue);
      EXPECT_EQ(config.group_settings.dwell_ms, g.dwell_ms);
      EXPECT_EQ(config.next_words, next_words);
    }
  }
  std::filesystem::remove(path);
}

TEST(SpeechLength, WavHeaderGivesThePlayingTime) {
  auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  // 22050 Hz, mono, 16 bit: 44100 bytes a second.
  std::string fmt = le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
  std::string samples(22050, '\0');
  std::string wav =
      "RIFF" + le(4 + 8 + 16 + 8 + 22050, 4) + "WAVE" + "fmt " + le(16, 4) + fmt + "data" + le(22050, 4) + samples;
  EXPECT_DOUBLE_EQ(wav_seconds(wav), 0.5);
  // A streamed file leaves the data size open.
  std::string streamed = wav;
  streamed.replace(40, 4, le(0xffffffff, 4));
  EXPECT_DOUBLE_EQ(wav_seconds(streamed), 0.5);
  EXPECT_LT(wav_seconds("not a wav"), 0);
}

}  // namespace
