// The engine's model of what the board shows: the widths the window's
// entries keep, and the sign of a full sentence, which is shown but never
// part of the sentence field's text.
#include <gtest/gtest.h>

#include <string>

#include "engine/view/shown.h"

namespace {

// Repeats a whole string, since std::string's own fill constructor repeats a single char and
// cannot repeat a two-byte character.
std::string times(const std::string& part, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += part;
  return out;
}

TEST(ShownTexts, WhatIsShownNeverPassesTheFieldsWidth) {
  const std::string sign(full_sign);
  struct WidthCase {
    const char* name;
    WidgetRef widget;
    std::string text;
    bool full;
    std::string kept;
    std::string on_screen;
  };
  // The sign takes its room from the end of the text: of sentence_width + 10 characters, ten are
  // cut from what is kept, and a further sign.size() only from what is on screen. Subtracting a
  // size in bytes from a width in characters holds only while each character of the sign is one
  // byte.
  const WidthCase cases[] = {
      {"a prediction field keeps 155", widget::field(1), std::string(200, 'W'), false, std::string(155, 'W'),
       std::string(155, 'W')},
      {"the longest sentence and its sign, whole", widget::sentence, std::string(299, 'S'), true, std::string(299, 'S'),
       sign + std::string(299, 'S')},
      {"a text longer than any sentence, with the sign", widget::sentence, std::string(sentence_width + 10, 'T'), true,
       std::string(sentence_width, 'T'), sign + std::string(sentence_width - sign.size(), 'T')},
      {"two-byte characters are counted as characters", widget::sentence, times("\xC3\x84", sentence_width), true,
       times("\xC3\x84", sentence_width), sign + times("\xC3\x84", sentence_width - sign.size())},
      {"no sign: the text alone", widget::sentence, "I WANT ", false, "I WANT ", "I WANT "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownTexts shown;
    // Only set_sentence takes the flag for the sign, so full has no effect in a row for another
    // widget.
    if (c.widget.kind == WidgetKind::sentence_box) {
      shown.set_sentence(c.text, c.full);
    } else {
      shown.set(c.widget, c.text);
    }
    EXPECT_EQ(shown.text(c.widget), c.kept);
    EXPECT_EQ(shown.on_screen(c.widget), c.on_screen);
  }
}

TEST(ShownTexts, AnyOtherTextInTheSentenceFieldTakesThePlaceOfTheSign) {
  ShownTexts shown;
  shown.set_sentence("A B ", true);
  // Stops here if the flag was never set, as the check after set would then pass without showing
  // that set clears it.
  ASSERT_TRUE(shown.sentence_full());
  shown.set(widget::sentence, "RESTING");
  EXPECT_FALSE(shown.sentence_full());
  EXPECT_EQ(shown.on_screen(widget::sentence), "RESTING");
  // Puts back the sign that RESTING removed, so that the last check depends on the prediction
  // field alone.
  shown.set_sentence("A B ", true);
  shown.set(widget::field(0), "A");
  EXPECT_TRUE(shown.sentence_full()) << "a prediction field leaves the sentence field alone";
}

}  // namespace
