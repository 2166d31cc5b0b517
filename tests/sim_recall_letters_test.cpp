// The simulated person where the board narrows the recalled sentences to a
// kept prefix: they choose the sentence's first letters, keep each at once,
// then ask for the sentences; one not heard is composed from its start.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/person_offers.h"
#include "tools/sim/person.h"

namespace {

// Plays a script to a person the caller has made and begun, so their state is carried over from
// any steps before.
void expect(VirtualPerson& person, const Steps& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(hear(person, steps[i].first), steps[i].second) << "item " << i + 1;
  }
}

// Group, letter, then field 0 for each of G and O. Unlike in composing, the prefix is kept at its
// first offer, without hearing the page, and TEMP follows once "go" is kept.
const Steps go_kept = {
    {group({"g", "h", "i"}), true}, {letter(0, "g"), true}, {field(0, "g"), true}, {group({"m", "n", "o"}), true},
    {letter(2, "o"), true},         {field(0, "go"), true}, {temp_group, true},    {letter(0, "-temp"), true},
};

TEST(RecallWithLetters, TwoLettersKeptThenTheSentenceTaken) {
  // The third argument is how many first letters to choose before asking for the sentences.
  VirtualPerson person(false, 2, 2);
  person.begin("GOOD NIGHT", true);
  Steps steps = go_kept;
  steps.insert(steps.end(), {{field(1, "go-home"), false}, {field(2, "good-night"), true}});
  expect(person, steps);
}

TEST(RecallWithLetters, ASentenceNotHeardIsComposedFromItsStart) {
  // One page only, so MORE is refused and BACK pressed. The script then expects G again: the kept
  // "go" no longer counts, and composing starts from the first letter.
  VirtualPerson person(false, 1, 2);
  person.begin("GOOD NIGHT", true);
  Steps steps = go_kept;
  steps.insert(steps.end(), {{field(1, "go-home"), false},
                             {more, false},
                             {back, true},
                             {letter(3, "back"), true},
                             {group({"g", "h", "i"}), true},
                             {letter(0, "g"), true}});
  expect(person, steps);
}

// The first word ends after I, so the limit of two is not reached and TEMP comes next.
TEST(RecallWithLetters, AOneLetterWordGivesOneLetter) {
  VirtualPerson person(false, 2, 2);
  person.begin("I AM BORED", true);
  expect(person, {{group({"g", "h", "i"}), true},
                  {letter(2, "i"), true},
                  {field(0, "i"), true},
                  {temp_group, true},
                  {letter(0, "-temp"), true}});
}

TEST(RecallWithLetters, WithoutLettersTheSentencesAreAskedForAtOnce) {
  // Without the third argument no letters are chosen first: the group holding G is refused.
  VirtualPerson person(false, 2);
  person.begin("GOOD NIGHT", true);
  expect(person, {{group({"g", "h", "i"}), false}, {temp_group, true}, {letter(0, "-temp"), true}});
}

}  // namespace
