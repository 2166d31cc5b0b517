// kivo-speak's argument vector as the speech scripts give it: every value
// reaches its setting, and a vector it does not understand is refused as a
// whole (the scripts then say nothing rather than something else).
#include <gtest/gtest.h>

#include "tools/speak/speak_options.h"

namespace {

using Args = std::vector<std::string>;

TEST(SpeakOptions, TheScriptsVectorReachesEverySetting) {
  auto o = speak_options({"--voice", "en+f3", "--speed", "120", "--pitch", "0", "--amplitude", "170", "--gap-ms", "150",
                          "--limit", "33", "--ssml", "--wav", "out.wav", "--", "-not an option"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->voice.voice, "en+f3");
  EXPECT_EQ(o->voice.speed, 120);
  EXPECT_EQ(o->voice.pitch, 0);
  EXPECT_EQ(o->voice.amplitude, 170);
  EXPECT_EQ(o->gap_ms, 150);
  EXPECT_EQ(o->limit_seconds, 33u);
  EXPECT_TRUE(o->ssml);
  EXPECT_EQ(o->wav, "out.wav");
  EXPECT_FALSE(o->check);
  EXPECT_EQ(o->text, "-not an option");
}

TEST(SpeakOptions, TheCheckNeedsNoText) {
  auto o = speak_options({"--check", "--voice", "en"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->check);
  EXPECT_EQ(o->text, "");
}

TEST(SpeakOptions, WhatIsNotUnderstoodIsRefused) {
  const std::vector<Args> refused = {
      {"--speed"},       {"--speed", "-1"},      {"--speed", "12x"},
      {"--speed", ""},   {"--pitch", "1e3"},     {"--gap-ms", "100001"},
      {"--voice", ""},   {"--wav", ""},          {"--loud", "1"},
      {"text"},          {"--", "two", "texts"}, {"--amplitude", " 100"},
      {"--limit", "+5"},
  };
  for (const auto& args : refused) {
    std::string shown;
    for (const auto& a : args) shown += "[" + a + "]";
    EXPECT_FALSE(speak_options(args)) << shown;
  }
}

}  // namespace
