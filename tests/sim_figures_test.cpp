// kivo-sim's totals count characters as the board's journal does (blanks
// left out), so that its seconds per character compare with the report's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sim/figures.h"

namespace {

struct CharacterRow {
  const char* what;
  std::vector<std::string> sentences;
  int characters;
};

TEST(SimFigures, CharactersLeaveOutBlanksAsTheJournalDoes) {
  const CharacterRow rows[] = {
      // The journal records "I WANT WATER", recalled, with 10 characters.
      {"the sentence of the journal's test", {"I WANT WATER"}, 10},
      {"one letter", {"A"}, 1},
      {"several sentences add up", {"HI THERE", "NO"}, 9},
      {"nothing but letters", {"HELLO"}, 5},
  };
  for (const CharacterRow& r : rows) {
    SCOPED_TRACE(r.what);
    SimRun run;
    for (const std::string& text : r.sentences) run.sentences.push_back({text, "", 3, 10, 20.0, 5.0, {}, 0});
    Totals t = totals_of(run);
    EXPECT_EQ(t.characters, r.characters);
    EXPECT_DOUBLE_EQ(t.seconds_per_character(), 20.0 * static_cast<double>(r.sentences.size()) / r.characters);
    EXPECT_NE(figures_table(run).find("characters            " + std::to_string(r.characters) + "\n"),
              std::string::npos);
  }
}

}  // namespace
