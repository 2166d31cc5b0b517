// The simulated person's choices: which item they press, knowing only what
// is spoken and what they chose and heard before.
#include <gtest/gtest.h>

#include <utility>

#include "support/person_offers.h"
#include "tools/sim/person.h"

namespace {

// One table row: a fresh person, one sentence and a script of offers. The steps run on as a single
// conversation, so whether a press is expected depends on the ones before it; a step put in or
// taken out can change what the later ones should be.
struct Case {
  const char* what;
  bool spelling;
  const char* sentence;
  // Handed to begin() as it is. When true, a person in word mode goes for the TEMP group before
  // composing; in spell mode it makes no difference, as the last row shows.
  bool recallable;
  // Each item offered in turn, and whether the person presses on it.
  Steps steps;
};

class PersonChoices : public ::testing::TestWithParam<Case> {};

TEST_P(PersonChoices, PressesOnlyOnWhatTheyHearAndWant) {
  const Case& c = GetParam();
  // Two is the number of pages of recalled sentences listened to before giving up. The rows on
  // recall depend on it: MORE is pressed after the first page and refused after the second.
  VirtualPerson person(c.spelling, 2);
  person.begin(c.sentence, c.recallable);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    // A mismatch does not stop the loop, and the person carries on from the press they really
    // made. Later failures of the same case may just follow from the first, so read the lowest
    // item number first.
    EXPECT_EQ(hear(person, c.steps[i].first), c.steps[i].second) << c.what << ", item " << i + 1;
  }
}

// The two presses that choose W. A letter's position is its place in the group just heard, so "w"
// in v, w, x is letter 1.
const Steps w_chosen = {{group({"v", "w", "x"}), true}, {letter(1, "w"), true}};
// Takes the first script by value and appends to that copy, so the shared scripts stay as they are
// and can be used in many rows. Nested calls join longer runs from the inside out.
Steps then(Steps steps, const Steps& more_steps) {
  steps.insert(steps.end(), more_steps.begin(), more_steps.end());
  return steps;
}
// A page for the prefix "w" without WANT. Field 0 says the prefix itself and fields 1 to 4 the
// words. The prefix is refused here because the page has not been heard yet; once it has, the same
// field 0 is pressed to keep the prefix.
const Steps page_without_want = {
    {field(0, "w"), false},  {field(1, "walk"), false}, {field(2, "water"), false},
    {field(3, "we"), false}, {field(4, "well"), false},
};
const Steps recall_chosen = {{temp_group, true}, {letter(0, "-temp"), true}};
// A page of recalled sentences with none that is wanted. It starts at field 1, as no prefix is
// offered here, and also serves as the second page, since only what is said matters.
const Steps four_other_sentences = {
    {field(1, "hello"), false}, {field(2, "yes"), false}, {field(3, "no"), false}, {field(4, "thank-you"), false}};

// The rows are numbered in the tests' names by their order, so a row put in the middle renumbers
// those after it; the text in each row is what identifies a failure. Recalled sentences are heard
// in lower case with hyphens, so "i-want-water" has to match I WANT WATER, and "-----" is the
// blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersonChoices,
    ::testing::Values(
        Case{"the group that says the first letter", false, "I WANT", false, {{group({"g", "h", "i"}), true}}},
        Case{"another group", false, "I WANT", false, {{group({"a", "b", "c"}), false}}},
        Case{"a group whose position held the letter before", false, "I", false, {{group({"r", "x", "q"}), false}}},
        Case{"the function group holds no letter", false, "I", false, {{temp_group, false}}},
        Case{"the first letter", false, "I WANT", false, {{group({"g", "h", "i"}), true}, {letter(2, "i"), true}}},
        Case{"a letter before it", false, "I WANT", false, {{group({"g", "h", "i"}), true}, {letter(0, "g"), false}}},
        Case{"a new prefix: the page is listened to, the word taken", false, "WANT", false,
             then(w_chosen, {{field(0, "w"), false}, {field(1, "walk"), false}, {field(2, "want"), true}})},
        Case{"not on the page: MORE, and the prefix kept as the next page begins with it", false, "WANT", false,
             then(w_chosen, then(page_without_want, {{more, true}, {field(0, "w"), true}, {group({"a"}), true}}))},
        Case{"a longer prefix not on its page: MORE again, the prefix kept", false, "WANT", false,
             then(w_chosen, then(page_without_want, {{more, true},
                                                     {field(0, "w"), true},
                                                     {group({"a"}), true},
                                                     {letter(0, "a"), true},
                                                     {field(0, "wa"), false},
                                                     {field(1, "wag"), false},
                                                     {field(2, "wait"), false},
                                                     {field(3, "wake"), false},
                                                     {field(4, "walk"), false},
                                                     {more, true},
                                                     {field(0, "wa"), true}}))},
        Case{"the list ends on the page: the prefix kept", false, "WANT", false,
             then(w_chosen, {{field(0, "w"), false}, {field(1, "walk"), false}, {back, false}, {field(0, "w"), true}})},
        Case{"spelled out and never offered: '#', heard as done",
             false,
             "OK",
             false,
             {{group({"m", "n", "o"}), true},
              {letter(2, "o"), true},
              {field(0, "o"), false},
              {back, false},
              {field(0, "o"), true},
              {group({"j", "k", "l"}), true},
              {letter(1, "k"), true},
              {field(0, "ok"), false},
              {back, false},
              {field(0, "ok"), true},
              {group({"y", "z", "done"}), true},
              {letter(2, "done"), true}}},
        Case{"a recalled sentence", false, "I WANT WATER", true,
             then(recall_chosen, {{field(1, "hello"), false}, {field(2, "i-want-water"), true}})},
        Case{"a recalled sentence on the second page", false, "I WANT WATER", true,
             then(recall_chosen, then(four_other_sentences, {{more, true}, {field(1, "i-want-water"), true}}))},
        Case{"not within two pages: BACK twice, and it is composed", false, "I WANT WATER", true,
             then(recall_chosen,
                  then(four_other_sentences,
                       then({{more, true}}, then(four_other_sentences, {{more, false},
                                                                        {back, true},
                                                                        {letter(0, "-temp"), false},
                                                                        {letter(1, "undo"), false},
                                                                        {letter(2, "-----"), false},
                                                                        {letter(3, "back"), true},
                                                                        {group({"g", "h", "i"}), true}}))))},
        Case{"a group spelled with a 1 is no function group",
             false,
             "I WANT WATER",
             true,
             {{group({"1", "x", "z"}), false}}},
        Case{"not recallable: no TEMP", false, "I WANT WATER", false, {{temp_group, false}}},
        Case{"DONE before the sentence is complete", false, "I", false, {{letter(4, "done"), false}}},
        Case{"DONE once it is complete",
             false,
             "I",
             false,
             {{group({"g", "h", "i"}), true},
              {letter(2, "i"), true},
              {field(0, "i"), false},
              {field(1, "i"), true},
              {letter(4, "done"), true}}},
        Case{"never ERASE", false, "I", false, {{letter(5, "erase"), false}}},
        Case{"never the letter row's BACK", false, "I", false, {{letter(3, "back"), false}}},
        Case{"the row of next words: the word wanted is taken, and again after it",
             false,
             "I WANT",
             false,
             {{field(1, "you"), false},
              {field(2, "i"), true},
              {letter(4, "done"), false},
              {letter(5, "erase"), false},
              {field(1, "want"), true},
              {letter(4, "done"), true}}},
        Case{"the row of next words without the word: BACK after it",
             false,
             "WANT",
             false,
             {{field(1, "i"), false}, {back, true}, {group({"v", "w", "x"}), true}}},
        Case{"a sentence to recall: the row of next words is left by BACK",
             false,
             "I WANT WATER",
             true,
             {{field(1, "i"), false}, {back, true}, {temp_group, true}}},
        Case{"spell mode: whole words from the row of next words, no blanks after them",
             true,
             "I WANT",
             false,
             {{field(1, "i"), true},
              {letter(4, "done"), false},
              {letter(5, "erase"), false},
              {field(1, "want"), true},
              {letter(4, "done"), true}}},
        Case{"spell mode: after a letter the row is not of next words",
             true,
             "HI",
             false,
             {{group({"g", "h", "i"}), true}, {letter(1, "h"), true}, {back, false}}},
        Case{"spell mode: the blank",
             true,
             "A B",
             false,
             {{group({"a", "b", "c"}), true}, {letter(0, "a"), true}, {temp_group, true}, {letter(2, "-----"), true}}},
        Case{"spell mode: TEMP is no blank",
             true,
             "A B",
             false,
             {{group({"a", "b", "c"}), true}, {letter(0, "a"), true}, {temp_group, true}, {letter(0, "-temp"), false}}},
        Case{"spell mode: no recall", true, "A B", true, {{temp_group, false}}}));

// Under cue first a group says only its first character: the person who has
// learned the groups knows what each holds and presses on the group of the
// letter they want, and nowhere else.
TEST(PersonChoices, UnderCueFirstTheLearnedGroupsAreKnownByTheirFirstLetter) {
  // One string for each group, in which a character's index is its position in the letter row: H
  // is at index 1 of "WHR", hence letter(1, "h") below. With the first cue this group says only
  // "w", and the person must know that H and R are behind it.
  const Groups groups = {"IOE", "12", "WHR", "ADP", "NLG", "TUV", "MY", "SFJ", "CB#", "KXZ"};
  struct Row {
    const char* what;
    bool spelling;
    const char* sentence;
    Steps steps;
  };
  // The last two rows want the same B. Hearing "q", "b" is enough by itself, although no learned
  // group reads so, while a lone "c" is pressed because the learned "CB#" holds B. In the '#' row
  // the word still needs its O, which is in "IOE", so "c" is refused.
  const Row rows[] = {
      {"the group of the letter, by its first letter",
       true,
       "HI",
       {{group({"i"}), false}, {temp_group, false}, {group({"w"}), true}, {letter(1, "h"), true}}},
      {"a letter in a group's third place", true, "R", {{group({"a"}), false}, {group({"w"}), true}}},
      {"the first letter itself", true, "W", {{group({"w"}), true}}},
      {"the blank from the function group, as before", true, " ", {{group({"i"}), false}, {temp_group, true}}},
      {"word mode: '#' where the layout has it", false, "OK", {{group({"c"}), false}}},
      {"a group that is spelled out is heard letter by letter", true, "B", {{group({"q", "b"}), true}}},
      {"the learned group, not a spelled one", true, "B", {{group({"c"}), true}}},
  };
  // Each row gets a new person who learns the groups before the sentence begins, so no row depends
  // on another.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    VirtualPerson person(r.spelling, 2);
    person.learn_groups(groups, GroupCue::first);
    person.begin(r.sentence, false);
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
      EXPECT_EQ(hear(person, r.steps[i].first), r.steps[i].second) << "item " << i + 1;
    }
  }
  // The same groups learned under the other cue. A lone "w" is no longer taken to stand for "WHR",
  // so R is pressed on only when it is heard itself; the refusal leaves the person still wanting
  // it.
  VirtualPerson spelled(true, 2);
  spelled.learn_groups(groups, GroupCue::spell);
  spelled.begin("R", false);
  EXPECT_FALSE(hear(spelled, group({"w"}))) << "under cue spell a group is heard letter by letter";
  EXPECT_TRUE(hear(spelled, group({"w", "h", "r"})));
}

// Choosing DONE does not finish the sentence; the press during the read-out does. The early call
// must return false and also leave the person unchanged, since the same one goes on to spell the
// sentence. Steps that later checks build on are asserted, so the test stops at the first that
// fails.
TEST(PersonChoices, ReadOutPressEndsTheSentence) {
  VirtualPerson person(true, 2);
  person.begin("A", false);
  EXPECT_FALSE(person.press_on_read_out()) << "no press before DONE was chosen";
  ASSERT_TRUE(hear(person, group({"a", "b", "c"})));
  ASSERT_TRUE(hear(person, letter(0, "a")));
  // Heard as "a", but reported in the upper case of the sentence.
  EXPECT_EQ(person.last_letter(), 'A');
  ASSERT_TRUE(hear(person, letter(4, "done")));
  EXPECT_FALSE(person.finished());
  EXPECT_TRUE(person.press_on_read_out());
  EXPECT_TRUE(person.finished());
  EXPECT_TRUE(person.last_press_restarts_groups());
}

TEST(PersonChoices, RecallListensToAsManyPagesAsItIsTold) {
  // MORE is pressed once less than there are pages. With 3, the inner loop runs for pages 1 and 2,
  // and the third page is heard after it; with 1, the loop does not run and MORE is refused after
  // the only page.
  for (int pages : {1, 2, 3}) {
    SCOPED_TRACE(pages);
    VirtualPerson person(false, pages);
    person.begin("I WANT WATER", true);
    for (const auto& [offer, pressed] : recall_chosen) ASSERT_EQ(hear(person, offer), pressed);
    for (int page = 1; page < pages; ++page) {
      for (const auto& [offer, pressed] : four_other_sentences) ASSERT_EQ(hear(person, offer), pressed);
      ASSERT_TRUE(hear(person, more)) << "page " << page;
    }
    for (const auto& [offer, pressed] : four_other_sentences) ASSERT_EQ(hear(person, offer), pressed);
    EXPECT_FALSE(hear(person, more));
    EXPECT_TRUE(hear(person, back)) << "given up after the last page";
  }
  // With no pages to listen to, even a recallable sentence is not looked for, and the TEMP group
  // is passed over.
  VirtualPerson never(false, 0);
  never.begin("I WANT WATER", true);
  EXPECT_FALSE(hear(never, temp_group)) << "no pages: composed";
}

TEST(PersonChoices, EachSentenceIsWrittenAfresh) {
  // What was heard for one sentence changes nothing for the next, so that a
  // corpus written in parts is written the same.
  VirtualPerson person(false, 2);
  // The second round is the one that matters: had the page from the first been remembered, field 0
  // would be pressed at once instead of refused. The first round also stops halfway through the
  // word, so begin() has to drop an unfinished prefix.
  for (int time = 0; time < 2; ++time) {
    person.begin("WANT", false);
    for (const auto& [offer, pressed] : w_chosen) ASSERT_EQ(hear(person, offer), pressed);
    EXPECT_FALSE(hear(person, field(0, "w"))) << "the page is listened to, time " << time;
    // Starts at 1 because field 0 has just been offered on its own above.
    for (std::size_t i = 1; i < page_without_want.size(); ++i) ASSERT_FALSE(hear(person, page_without_want[i].first));
    ASSERT_FALSE(hear(person, back));
    EXPECT_TRUE(hear(person, field(0, "w")));
  }
}

}  // namespace
