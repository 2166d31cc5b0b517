// Words from the log files as a field shows them and as the speech script
// receives them.
#include <gtest/gtest.h>

#include <string>

#include "engine/speech/safe_text.h"

namespace {

// Runs each text through two conversions and compares both with a table. The shown form puts one
// question mark for every control character and every byte outside well-formed UTF-8; the sayable
// form drops control characters and passes malformed bytes on unchanged.
struct Case {
  const char* what;
  std::string text;
  std::string shown;
  std::string sayable;
};

// Marks are counted per byte, so the cut-short E2 82 gives two and the surrogate ED A0 80 three.
// Some literals are split after an escape because a following A, B or 5 would be read as another
// hex digit.
const Case cases[] = {
    {"plain word", "WATER", "WATER", "WATER"},
    {"empty", "", "", ""},
    {"valid two-byte letters", "CAF\xC3\x89", "CAF\xC3\x89", "CAF\xC3\x89"},
    {"valid three bytes",
     "\xE2\x82\xAC"
     "5",
     "\xE2\x82\xAC"
     "5",
     "\xE2\x82\xAC"
     "5"},
    {"valid four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"a lone high byte", "A\xFF", "A?", "A\xFF"},
    {"Latin-1 word", "CAF\xC9", "CAF?", "CAF\xC9"},
    {"a stray continuation byte",
     "\x80"
     "AB",
     "?AB",
     "\x80"
     "AB"},
    {"a character cut short at the end", "AB\xE2\x82", "AB??", "AB\xE2\x82"},
    {"a character cut short by a letter",
     "\xC3"
     "A",
     "?A",
     "\xC3"
     "A"},
    {"an overlong form", "\xC0\xAF", "??", "\xC0\xAF"},
    {"an overlong three-byte form", "\xE0\x80\xAF", "???", "\xE0\x80\xAF"},
    {"a surrogate", "\xED\xA0\x80", "???", "\xED\xA0\x80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "????", "\xF4\x90\x80\x80"},
    {"a control character", "A\x1F", "A?", "A"},
    {"a tab and a line feed", "A\tB\n", "A?B?", "AB"},
    {"DEL",
     "A\x7F"
     "B",
     "A?B", "AB"},
    {"blanks and dashes stay", "I WANT-IT", "I WANT-IT", "I WANT-IT"},
};

TEST(SafeText, ShownAndSayableForms) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shown_text(c.text), c.shown);
    EXPECT_EQ(sayable_text(c.text), c.sayable);
  }
}

}  // namespace
