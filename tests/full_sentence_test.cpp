// A sentence that can take no more: the entry chosen is answered in speech,
// the sentence stays whole on the screen, DONE and ERASE come next, and DONE
// speaks the whole sentence as the field shows it.
#include <string>
#include <vector>

#include "engine/scanning/scan_state.h"
#include "engine/scanning/selection.h"
#include "engine/scanning/sentence.h"
#include "support/engine_fixture.h"

namespace {

using Texts = std::vector<std::string>;

class FullSentence : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    put_fixed_labels();
  }

  // A letter chosen from the letter row (spell mode: it is an entry).
  void choose_letter(const std::string& letter) {
    scan.scan_mode = Stage::letters;
    scan.iter2 = 0;
    show(widget::single_label(0), letter);
    show(widget::single_label(1), "Q");
    show(widget::single_label(2), "R");
    callback();
  }

  // A predicted word chosen from the first word field.
  void choose_word(const std::string& word) {
    scan.scan_mode = Stage::prediction_row;
    scan.iter3 = static_cast<unsigned>(RowItem::word1);
    scan.selected_char = word.substr(0, 1);
    fields({word.substr(0, 1), word, "", "", ""});
    callback();
  }

  Texts spoken() const { return runner_.spoken_by("./playit.sh"); }
  std::string log_text() const { return read(log_dir() / "today"); }
};

Texts repeated(const std::string& entry, std::size_t n) { return Texts(n, entry); }

std::string shown_of(const Texts& entries) {
  std::string shown;
  for (const auto& e : entries) {
    if (!e.empty()) shown += e + ' ';
  }
  return shown;
}

struct FullCase {
  const char* name;
  int spell;
  Texts before;
  std::string chosen;
  bool full;
};

TEST_F(FullSentence, AnEntryThatDoesNotFitIsSaidAndDoneAndEraseFollow) {
  const Texts near_299 = {std::string(154, 'A'), std::string(139, 'B')};  // 155 + 140 = 295 shown
  const FullCase cases[] = {
      {"spell mode, 29 entries: the 30th fits", 1, repeated("A", 29), "B", false},
      {"spell mode, 30 entries", 1, repeated("A", 30), "B", true},
      {"word mode, 29 entries: the 30th fits", 0, repeated("I", 29), "WATER", false},
      {"word mode, 30 entries", 0, repeated("I", 30), "WATER", true},
      {"word mode, 295 shown: 4 more characters fit", 0, near_299, "ABC", false},
      {"word mode, 295 shown: 5 more characters do not", 0, near_299, "ABCD", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scan = ScanState{};
    spell_mode = c.spell;
    compose(c.before);
    runner_.runs.clear();
    std::string log_before = log_text();

    if (c.spell == 1) {
      choose_letter(c.chosen);
    } else {
      choose_word(c.chosen);
    }

    Texts after = c.before;
    if (!c.full) after.push_back(c.chosen);
    EXPECT_EQ(entries(), after);
    EXPECT_EQ(board_.shown(widget::sentence), shown_of(after)) << "the sentence field shows the sentence whole";
    EXPECT_EQ(spoken(), c.full ? Texts{"sentence-full"} : Texts{}) << "said once, only when full";
    EXPECT_EQ(scan.scan_mode, Stage::done_erase);
    std::string logged = c.spell == 1 ? "" : "W " + c.chosen + " \n";
    EXPECT_EQ(log_text(), log_before + logged) << "the log is as for any entry chosen";
  }
}

TEST_F(FullSentence, EachEntryRefusedIsSaidOnce) {
  spell_mode = 1;
  compose(repeated("A", 30));
  runner_.runs.clear();
  choose_letter("B");
  choose_letter("C");
  EXPECT_EQ(spoken(), (Texts{"sentence-full", "sentence-full"}));
  EXPECT_EQ(sentence.current_index, 30);
}

TEST_F(FullSentence, EraseMakesRoomAgain) {
  spell_mode = 1;
  compose(repeated("A", 30));
  scan.scan_mode = Stage::done_erase;
  scan.is_selected = 1;
  callback();
  ASSERT_EQ(sentence.current_index, 29);
  scan.is_erase_selected = 0;  // as the scan leaves it after ERASE
  runner_.runs.clear();
  choose_letter("B");
  EXPECT_EQ(sentence.current_index, 30);
  EXPECT_EQ(sentence.text_array[29], "B");
  EXPECT_EQ(spoken(), Texts{});
}

using FullSentenceInEachBuild = InEachBuild<FullSentence>;

// A sentence of 280 characters in word mode, built word by word and finished
// with DONE: the field shows all of it and all of it is spoken, in one run.
TEST_P(FullSentenceInEachBuild, DoneSpeaksALongSentenceWhole) {
  Texts words = repeated("WATERMELON", 25);
  words.push_back("SOME");
  for (const auto& w : words) choose_word(w);
  std::string shown = shown_of(words);
  ASSERT_GT(shown.size(), 199u);
  ASSERT_EQ(entries(), words);
  EXPECT_EQ(board_.shown(widget::sentence), shown);

  std::string log_before = log_text();
  runner_.runs.clear();
  scan.scan_mode = Stage::done_erase;
  scan.is_selected = 0;
  press_at_poll = [](int) { return true; };
  callback();

  std::string said = shown;
  for (char& ch : said) ch = ch == ' ' ? '-' : static_cast<char>(ch + 32);
  Texts finished = runner_.spoken_by(stereo_shift() ? "./playit.sh" : "./doneit.sh");
  EXPECT_EQ(finished, Texts{said});
  // The log line keeps its first 30 characters.
  EXPECT_EQ(log_text(), log_before + "D  WATERMELON-WATERMELON-WATERMEL\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, FullSentenceInEachBuild, every_build(), build_name);

}  // namespace
