// The usage log's lines as the board writes them and as its readers take
// them back: each kind of line is made by its format, and a sentence's line
// gives back the sentence that was logged.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/logs/log_line.h"

namespace {

TEST(UsageLogLine, EachFormatMakesItsLine) {
  struct Case {
    const char* format;
    const char* text;
    const char* line;
  };
  for (const auto& [format, text, line] :
       {Case{word_line_format, "WATER", "W WATER \n"}, Case{recalled_line_format, "I-WANT-WATER", "D  I-WANT-WATER \n"},
        Case{sentence_line_format, "I-WANT-WATER", "D  I-WANT-WATER\n"},
        Case{conf_unopened_line_format, "aac.conf", "Error: Can not open config file aac.conf\n"},
        Case{whole_line_format, conf_bad_label_line, "Error: In config file => Wrong definition of label\n"},
        Case{whole_line_format, conf_bad_mode_line, "Error: In config file => Invalid mode given\n"}}) {
    EXPECT_EQ(usage_log_line(format, text), line) << format;
  }
}

TEST(UsageLogLine, ASentenceOfEitherKindIsReadBackAsItWasLogged) {
  struct Case {
    std::string line;
    std::optional<std::string_view> logged;
    std::optional<std::string> sentence;
  };
  const Case cases[] = {
      {"D  I-WANT-WATER", "I-WANT-WATER", "I WANT WATER"},
      {"D  I-WANT-WATER ", "I-WANT-WATER ", "I WANT WATER"},
      // The last character of a finished sentence stays as it was, a blank
      // included; a '-' there was written as one.
      {"D  I-WANT-", "I-WANT-", "I WANT "},
      {"D  ", "", ""},
      {"W WATER ", std::nullopt, std::nullopt},
      {"D I-WANT", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(logged_sentence(c.line), c.logged) << c.line;
    EXPECT_EQ(sentence_of_line(c.line), c.sentence) << c.line;
  }
}

TEST(UsageLogLine, AFinishedSentenceIsLoggedAsTheFieldShowsIt) {
  struct Case {
    std::string shown;
    std::size_t width;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"I WANT WATER ", 30, "I-WANT-WATER"},
      // The last character stays as it is, a blank included.
      {"I WANT  ", 30, "I-WANT "},
      {"I WANT", 30, "I-WAN"},
      // Cut to the width first: the blank at the cut is kept.
      {"HELLO THERE ", 6, "HELLO "},
      {"AB", 30, std::nullopt},
      {"A", 30, std::nullopt},
      {"", 30, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(finished_sentence_text(c.shown, c.width), c.text) << '"' << c.shown << '"';
}

TEST(UsageLogLine, WhatTheBoardWritesReadsBackAsTheSentence) {
  std::string line = usage_log_line(sentence_line_format, "HELLO-THERE");
  line.pop_back();
  EXPECT_EQ(sentence_of_line(line), "HELLO THERE");
  EXPECT_EQ(blanks_restored("A-B--C"), "A B  C");
}

}  // namespace
