// The simulated person's choices: which item they press while it is spoken.
#include <gtest/gtest.h>

#include <map>

#include "tools/sim/person.h"

namespace {

// The list that the prediction row pages through, as positions.
ListPosition list_of(std::map<std::string, int> positions) {
  return [positions](const std::string& entry) {
    auto it = positions.find(entry);
    return it == positions.end() ? 0 : it->second;
  };
}

Offer group(std::string a, std::string b, std::string c) { return {widget::group(0), {a, b, c}, "", {}}; }
Offer letter(int k, std::string text) { return {widget::single(k), {}, text, {}}; }
Offer field(int n, std::string text, std::array<std::string, 4> page) { return {widget::field(n), {}, text, page}; }
Offer more(std::array<std::string, 4> page) { return {widget::more, {}, "", page}; }

struct Case {
  const char* what;
  bool spelling;
  const char* sentence;
  bool recallable;
  // Items offered before the one asked about, each pressed.
  std::vector<Offer> pressed_before;
  Offer offer;
  std::map<std::string, int> list;
  bool press;
};

class PersonChoices : public ::testing::TestWithParam<Case> {};

TEST_P(PersonChoices, PressesOnlyWhatTheyWant) {
  const Case& c = GetParam();
  VirtualPerson person(c.spelling);
  person.begin(c.sentence, c.recallable);
  auto list = list_of(c.list);
  for (const auto& o : c.pressed_before) ASSERT_TRUE(person.press_on(o, list)) << c.what;
  EXPECT_EQ(person.press_on(c.offer, list), c.press) << c.what;
}

const std::array<std::string, 4> page_with_want = {"WALK", "WANT", "WATER", "WE"};
const std::array<std::string, 4> page_without = {"WALK", "WATER", "WE", "WELL"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PersonChoices,
    ::testing::Values(
        Case{"the group of the first letter", false, "I WANT", false, {}, group("G", "H", "I"), {}, true},
        Case{"another group", false, "I WANT", false, {}, group("A", "B", "C"), {}, false},
        Case{"the first letter", false, "I WANT", false, {group("G", "H", "I")}, letter(2, "I"), {}, true},
        Case{"a letter before it", false, "I WANT", false, {group("G", "H", "I")}, letter(0, "G"), {}, false},
        Case{"word on the page: not the prefix",
             false,
             "WANT",
             false,
             {group("V", "W", "X"), letter(1, "W")},
             field(0, "W", page_with_want),
             {{"WANT", 2}},
             false},
        Case{"word on the page: the word",
             false,
             "WANT",
             false,
             {group("V", "W", "X"), letter(1, "W")},
             field(2, "WANT", page_with_want),
             {{"WANT", 2}},
             true},
        Case{"word on the next page: no prefix",
             false,
             "WANT",
             false,
             {group("V", "W", "X"), letter(1, "W")},
             field(0, "W", page_without),
             {{"WANT", 6}},
             false},
        Case{"word on the next page: MORE",
             false,
             "WANT",
             false,
             {group("V", "W", "X"), letter(1, "W")},
             more(page_without),
             {{"WANT", 6}},
             true},
        Case{"word further down: the prefix, to spell on",
             false,
             "WANT",
             false,
             {group("V", "W", "X"), letter(1, "W")},
             field(0, "W", page_without),
             {{"WANT", 12}},
             true},
        Case{"word further down: no MORE",
             false,
             "WANT",
             false,
             {group("V", "W", "X"), letter(1, "W")},
             more(page_without),
             {{"WANT", 12}},
             false},
        Case{"word never offered, spelled out: '#'",
             false,
             "OK",
             false,
             {group("M", "N", "O"), letter(2, "O"), field(0, "O", page_without), group("J", "K", "L"), letter(1, "K"),
              field(0, "OK", page_without), group("Y", "Z", "#")},
             letter(2, "#"),
             {},
             true},
        Case{"word never offered, not yet spelled out: no '#'",
             false,
             "OK",
             false,
             {group("M", "N", "O"), letter(2, "O"), field(0, "O", page_without)},
             group("Y", "Z", "#"),
             {},
             false},
        Case{"a recalled sentence: the label of blanks' group",
             false,
             "I WANT WATER",
             true,
             {},
             group(" TEMP", "UNDO", "     "),
             {},
             true},
        Case{"a recalled sentence: TEMP",
             false,
             "I WANT WATER",
             true,
             {group(" TEMP", "UNDO", "     ")},
             letter(0, " TEMP"),
             {},
             true},
        Case{"a recalled sentence: the sentence",
             false,
             "I WANT WATER",
             true,
             {group(" TEMP", "UNDO", "     "), letter(0, " TEMP")},
             field(1, "I WANT WATER", {"I WANT WATER", "HELLO", "A", "AA"}),
             {{"I-WANT-WATER", 1}},
             true},
        Case{"a recalled sentence further down: MORE",
             false,
             "I WANT WATER",
             true,
             {group(" TEMP", "UNDO", "     "), letter(0, " TEMP")},
             more({"HELLO", "YES", "NO", "A"}),
             {{"I-WANT-WATER", 11}},
             true},
        Case{"not recallable: no TEMP", false, "I WANT WATER", false, {}, group(" TEMP", "UNDO", "     "), {}, false},
        Case{"DONE before the sentence is complete", false, "I", false, {}, letter(4, "DONE"), {}, false},
        Case{"DONE once it is complete",
             false,
             "I",
             false,
             {group("G", "H", "I"), letter(2, "I"), field(1, "I", {"I", "ICE", "", ""})},
             letter(4, "DONE"),
             {},
             true},
        Case{"never ERASE", false, "I", false, {}, letter(5, "ERASE"), {}, false},
        Case{"never the letter row's BACK", false, "I", false, {}, letter(3, "BACK"), {}, false},
        Case{"spell mode: the blank",
             true,
             "A B",
             false,
             {group("A", "B", "C"), letter(0, "A"), group("1", "2", "     ")},
             letter(2, "     "),
             {},
             true},
        Case{"spell mode: TEMP is no blank",
             true,
             "A B",
             false,
             {group("A", "B", "C"), letter(0, "A")},
             letter(0, " TEMP"),
             {},
             false},
        Case{"spell mode: no recall", true, "A B", true, {}, group(" TEMP", "UNDO", "     "), {}, false}));

TEST(PersonChoices, ReadOutPressEndsTheSentence) {
  VirtualPerson person(true);
  person.begin("A", false);
  auto none = list_of({});
  EXPECT_FALSE(person.press_on_read_out()) << "no press before DONE was chosen";
  ASSERT_TRUE(person.press_on(group("A", "B", "C"), none));
  ASSERT_TRUE(person.press_on(letter(0, "A"), none));
  ASSERT_TRUE(person.press_on(letter(4, "DONE"), none));
  EXPECT_FALSE(person.finished());
  EXPECT_TRUE(person.press_on_read_out());
  EXPECT_TRUE(person.finished());
  EXPECT_TRUE(person.last_press_restarts_groups());
}

TEST(PersonChoices, LayoutCharacterOfALabel) {
  EXPECT_EQ(layout_character(" TEMP"), '1');
  EXPECT_EQ(layout_character("UNDO"), '2');
  EXPECT_EQ(layout_character("     "), '3');
  EXPECT_EQ(layout_character("#"), '#');
  EXPECT_EQ(layout_character("Q"), 'Q');
  EXPECT_EQ(layout_character(""), 0);
}

}  // namespace
