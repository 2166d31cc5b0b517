// The person who errs: every press of a few sentences, slipped in each way
// in turn, is put right with what the board offers, and the board writes each
// sentence as meant (the simulation checks the log); a debounce drops a
// double press's second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/files.h"
#include "tools/sim/figures.h"
#include "tools/sim/simulation.h"
#include "tools/sim/work_dir.h"

namespace {

struct Board {
  const char* name;
  const char* conf;
  std::vector<std::string> corpus;
};

const char* const fast_word_layout =
    "label1 EOI\nlabel2 AHR\nlabel3 STU\nlabel4 LWF\nlabel5 NPV\nlabel6 MBK\nlabel7 CG#\nlabel8 DJX\nlabel9 123\n"
    "label0 YQZ\n";

// A sentence twice, so that the second time it can be recalled and the row
// of next words offers its words, then one whose groups have been heard
// before (an early press needs them known).
const Board boards[] = {
    {"word", "mode word\ntime 1\n", {"I AM", "I AM"}},
    // Two sentences of the same start, recalled by their first letters, so
    // that a slip in the list of sentences recalls the other one, and the
    // one meant, taken after ERASE, goes in as the row's word.
    {"word_recall_recent", "mode word\ntime 1\nrecall recent\n", {"WE SEE", "WE GO", "WE SEE", "WE GO"}},
    {"word_cue_first_next_4", "mode word\ntime 1\ncue first\nnext 4\n", {"WE GO", "WE GO", "GO"}},
    {"spell", "mode spell\ntime 1\n", {"HI", "HI"}},
    {"spell_cue_first_next_4", "mode spell\ntime 1\ncue first\nnext 4\n", {"A B", "A B", "BE"}},
};

struct Written {
  Totals totals;
  SlipCounts slips;
};

Written simulated(const Board& board, const ErrorModel& errors, const std::string& more_conf = "") {
  TempDir folder("kivo-erring-test");
  SimOptions options;
  options.config = (folder.path() / "aac.conf").string();
  options.runtime = KIVO_SOURCE_RUNTIME;
  options.errors = errors;
  bool fast = std::string(board.name).find("cue_first") != std::string::npos;
  EXPECT_TRUE(write_file(options.config, (fast ? fast_word_layout : "") + std::string(board.conf) + more_conf));
  SpeechDurations durations(300);
  SimRun run = simulate(options, board.corpus, durations);
  return {totals_of(run), run.slips};
}

struct SlipCase {
  Slip slip;
  // The slip makes the run longer whichever press it falls on (a late press
  // may land on what the person wanted next, a double's second on what they
  // wanted anyway).
  bool always_slower;
};

class EachSlip : public testing::TestWithParam<SlipCase> {};

TEST_P(EachSlip, OnEveryPressIsPutRight) {
  const SlipCase& c = GetParam();
  for (const Board& board : boards) {
    SCOPED_TRACE(board.name);
    Written perfect = simulated(board, {});
    int slipped = 0, slower = 0;
    for (int press = 1; press <= perfect.totals.presses; ++press) {
      SCOPED_TRACE("slip on press " + std::to_string(press));
      ErrorModel errors;
      errors.scripted = {{press, c.slip}};
      Written erring;
      ASSERT_NO_THROW(erring = simulated(board, errors));
      slipped += erring.slips[slip_name(c.slip)];
      if (erring.totals.seconds > perfect.totals.seconds) ++slower;
      if (c.always_slower && erring.slips[slip_name(c.slip)] > 0) {
        EXPECT_GT(erring.totals.seconds, perfect.totals.seconds);
      }
    }
    EXPECT_GT(slipped, 0) << "the slip never came";
    EXPECT_GT(slower, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Slips, EachSlip,
                         testing::Values(SlipCase{Slip::late, false}, SlipCase{Slip::early, false},
                                         SlipCase{Slip::miss, true}, SlipCase{Slip::double_press, false}),
                         [](const testing::TestParamInfo<SlipCase>& info) {
                           return std::string(slip_name(info.param.slip));
                         });

TEST(ErringPerson, ManySlipsAndAReactionTimeStillWriteEverySentence) {
  for (const Board& board : boards) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(board.name) + ", seed " + std::to_string(seed));
      ErrorModel errors;
      errors.rate = 0.3;
      errors.reaction_ms = 400;
      errors.seed = seed;
      Written erring;
      ASSERT_NO_THROW(erring = simulated(board, errors));
      EXPECT_GT(erring.totals.seconds, simulated(board, {}).totals.seconds);
    }
  }
}

TEST(ErringPerson, AReactionTimeIsWaitedAfterEveryItemPressed) {
  const Board& board = boards[0];
  Written perfect = simulated(board, {});
  ErrorModel errors;
  errors.reaction_ms = 400;
  Written reacting = simulated(board, errors);
  // The press is taken at the fourth poll of the dwell instead of the first.
  EXPECT_NEAR(reacting.totals.seconds - perfect.totals.seconds, 0.3 * perfect.totals.presses, 1e-6);
  errors.reaction_ms = 1000;
  EXPECT_THROW(simulated(board, errors), std::invalid_argument) << "a reaction as long as the dwell";
}

// In spell mode DONE follows every letter: a double press on a letter ends
// the sentence, which is written again; a debounce longer than the gap
// between the presses drops the second, and the sentence is written as by
// the person who never errs.
TEST(ErringPerson, ADebounceDropsADoublePressThatWouldEndTheSentence) {
  const Board spell = {"spell", "mode spell\ntime 1\n", {"HI"}};
  Written perfect = simulated(spell, {});
  ErrorModel errors;
  // The group, then H.
  errors.scripted = {{2, Slip::double_press}};
  Written undebounced = simulated(spell, errors);
  EXPECT_EQ(undebounced.slips["sentences_cut_short"], 1);
  EXPECT_GT(undebounced.totals.seconds, perfect.totals.seconds);
  Written debounced = simulated(spell, errors, "debounce 0.3\n");
  EXPECT_EQ(debounced.slips["sentences_cut_short"], 0);
  EXPECT_EQ(debounced.slips["second_presses_dropped_by_debounce"], 1);
  EXPECT_DOUBLE_EQ(debounced.totals.seconds, perfect.totals.seconds);
}

// The shipped spell layouts survive a double press on every press of a
// sentence: no sentence is cut short, spell mode is never left.
TEST(ErringPerson, TheShippedSpellLayoutsSurviveADoublePressAnywhere) {
  for (const char* layout : {"spell-mode.aac.conf", "spell-mode-fast.aac.conf"}) {
    SCOPED_TRACE(layout);
    std::string conf = read_file(std::string(KIVO_SOURCE_RUNTIME) + "/layouts/" + layout);
    const Board board = {layout, conf.c_str(), {"HI", "A B"}};
    Written perfect = simulated(board, {});
    for (int press = 1; press <= perfect.totals.presses; ++press) {
      SCOPED_TRACE("double press " + std::to_string(press));
      ErrorModel errors;
      errors.scripted = {{press, Slip::double_press}};
      Written erring = simulated(board, errors);
      EXPECT_EQ(erring.slips["sentences_cut_short"], 0);
      EXPECT_EQ(erring.slips["spell_mode_left"], 0);
      EXPECT_EQ(erring.slips["stray_presses"], 0);
    }
  }
}

// The function group's double lands on TEMP, which ends spell mode: the
// sentence is ended, and written again on the board started again.
TEST(ErringPerson, TempChosenByADoublePressEndsSpellModeAndTheSentenceIsWrittenAgain) {
  const Board spell = {"spell", "mode spell\ntime 1\n", {"A B"}};
  ErrorModel errors;
  // A, then the function group for the blank.
  errors.scripted = {{3, Slip::double_press}};
  Written erring = simulated(spell, errors);
  EXPECT_EQ(erring.slips["spell_mode_left"], 1);
  EXPECT_EQ(erring.slips["boards_started_again_in_spell_mode"], 1);
  EXPECT_EQ(simulated(spell, errors, "debounce 0.3\n").slips["spell_mode_left"], 0);
}

}  // namespace
