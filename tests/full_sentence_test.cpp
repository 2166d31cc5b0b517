// A sentence that can take no more: the entry chosen is answered in speech
// and by a sign in the sentence field, the sentence stays whole on the
// screen, DONE and ERASE come next, and DONE speaks the whole sentence as the
// field shows it, without the sign.
#include <functional>
#include <string>
#include <vector>

#include "engine/scanning/rest.h"
#include "engine/scanning/scan_model.h"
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
    scan.stage = Stage::letters;
    scan.letter = LetterItem::first;
    show(widget::single_label(0), letter);
    show(widget::single_label(1), "Q");
    show(widget::single_label(2), "R");
    choose_item_on_offer();
  }

  // A predicted word chosen from the first word field.
  void choose_word(const std::string& word) {
    scan.stage = Stage::prediction_row;
    scan.row.on_offer = RowItem::word1;
    scan.chosen = letter_offer(word.substr(0, 1), LetterItem::third);
    fields({word.substr(0, 1), word, "", "", ""});
    choose_item_on_offer();
  }

  // A sentence of `entries` composed in spell mode (1) or word mode (0).
  void compose_in(int spell, const Texts& entries) {
    scan = ScanModel{};
    spell_mode = spell;
    compose(entries);
  }
  // One more entry chosen: a letter in spell mode, a word in word mode.
  void choose_entry(const std::string& entry) {
    if (spell_mode == 1) {
      choose_letter(entry);
    } else {
      choose_word(entry);
    }
  }

  // UNDO chosen on the letter row: the word being built is given up.
  void choose_undo() {
    scan.stage = Stage::letters;
    scan.letter = LetterItem::second;
    show(widget::single_label(0), " TEMP");
    show(widget::single_label(1), "UNDO");
    show(widget::single_label(2), "     ");
    choose_item_on_offer();
  }

  // ERASE (or DONE) chosen; DONE waits for the press that follows it.
  void choose_erase() {
    scan.stage = Stage::done_erase;
    scan.done_erase = DoneEraseItem::erase;
    choose_item_on_offer();
    scan.erase_chosen = false;  // as the scan leaves it after ERASE
  }
  void choose_done() {
    scan.stage = Stage::done_erase;
    scan.done_erase = DoneEraseItem::done;
    press_at_poll = [](int) { return true; };
    choose_item_on_offer();
  }

  Texts spoken() const { return runner_.spoken_by("./playit.sh"); }
  std::string log_text() const { return read(log_dir() / "today"); }
  // The sentence field as the window shows it, and as the engine keeps it.
  std::string field() const { return board_.shown(widget::sentence); }
  std::string kept() const { return engine_.shown().text(widget::sentence); }
};

const std::string sign(full_sign);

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
    compose_in(c.spell, c.before);
    runner_.runs.clear();
    std::string log_before = log_text();

    choose_entry(c.chosen);

    Texts after = c.before;
    if (!c.full) after.push_back(c.chosen);
    EXPECT_EQ(entries(), after);
    EXPECT_EQ(field(), (c.full ? sign : "") + shown_of(after))
        << "the sentence field shows the sentence whole, and the sign only when full";
    EXPECT_EQ(kept(), shown_of(after)) << "the sign is no part of the field's text";
    EXPECT_EQ(engine_.shown().on_screen(widget::sentence), field());
    EXPECT_EQ(spoken(), c.full ? Texts{"sentence-full"} : Texts{}) << "said once, only when full";
    EXPECT_EQ(scan.stage, Stage::done_erase);
    std::string logged = c.spell == 1 || c.full ? "" : "W " + c.chosen + " \n";
    EXPECT_EQ(log_text(), log_before + logged)
        << "a word is logged as any entry chosen, unless the sentence refused it";
  }
}

// The longest sentence (299 shown characters) with the sign: the field holds
// both whole, in spell mode (30 entries) as in word mode.
TEST_F(FullSentence, TheSignAndTheLongestSentenceFitTheField) {
  struct WidthCase {
    const char* name;
    int spell;
    Texts before;
    std::string chosen;
  };
  const WidthCase cases[] = {
      {"spell mode, 30 entries", 1, repeated("A", 30), "B"},
      {"word mode, 299 shown", 0, {std::string(154, 'A'), std::string(143, 'B')}, "C"},
      {"word mode, 298 shown", 0, {std::string(154, 'A'), std::string(142, 'B')}, "CD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    compose_in(c.spell, c.before);
    choose_entry(c.chosen);
    ASSERT_EQ(entries(), c.before);
    // The window's entry keeps what the engine shows whole.
    EXPECT_EQ(engine_.shown().on_screen(widget::sentence), sign + shown_of(c.before));
    EXPECT_EQ(field(), sign + shown_of(c.before));
  }
}

// The sign stays while the sentence refuses what is chosen, and goes with
// what makes room or finishes the sentence.
TEST_F(FullSentence, TheSignGoesWithWhatMakesRoom) {
  const Texts near_299 = {std::string(154, 'A'), std::string(139, 'B')};  // 295 shown
  struct SignCase {
    const char* name;
    int spell;
    Texts before;
    std::function<void()> next;
    Texts after;
    bool still_full;
  };
  const SignCase cases[] = {
      {"spell mode: ERASE", 1, repeated("A", 30), [&] { choose_erase(); }, repeated("A", 29), false},
      {"spell mode: another letter refused", 1, repeated("A", 30), [&] { choose_letter("C"); }, repeated("A", 30),
       true},
      {"spell mode: UNDO makes no room", 1, repeated("A", 30), [&] { choose_undo(); }, repeated("A", 30), true},
      {"word mode: ERASE", 0, near_299, [&] { choose_erase(); }, {near_299[0]}, false},
      {"word mode: a word that fits",
       0,
       near_299,
       [&] { choose_word("ABC"); },
       {near_299[0], near_299[1], "ABC"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    compose_in(c.spell, c.before);
    choose_entry(c.spell == 1 ? "B" : "ABCDEFGH");
    ASSERT_EQ(field(), sign + shown_of(c.before));

    c.next();
    EXPECT_EQ(entries(), c.after);
    EXPECT_EQ(field(), (c.still_full ? sign : "") + shown_of(c.after));
    EXPECT_EQ(engine_.shown().sentence_full(), c.still_full);
  }
}

// DONE on a full sentence: the field shows the sentence without the sign
// while it is spoken; the speech and the log line hold no sign; the next
// sentence starts in an empty field.
TEST_F(FullSentence, DoneSpeaksAndLogsTheSentenceWithoutTheSign) {
  spell_mode = 1;
  compose(repeated("A", 30));
  choose_letter("B");
  ASSERT_TRUE(engine_.shown().sentence_full());
  std::string shown = shown_of(repeated("A", 30));
  std::string log_before = log_text();
  std::string field_while_spoken;
  runner_.on_run = [&](const Argv& argv) {
    if (argv.at(0) == "./doneit.sh") field_while_spoken = field();
  };
  runner_.runs.clear();

  choose_done();

  std::string said(shown.size(), '-');
  for (std::size_t i = 0; i < said.size(); i += 2) said[i] = 'a';
  EXPECT_EQ(runner_.spoken_by("./doneit.sh"), Texts{said});
  EXPECT_EQ(field_while_spoken, shown);
  EXPECT_EQ(log_text(), log_before + "D  A-A-A-A-A-A-A-A-A-A-A-A-A-A-A \n") << "its first 30 characters";
  EXPECT_EQ(field(), "");
  EXPECT_FALSE(engine_.shown().sentence_full());
}

// A rest takes the whole field for its notice; on waking, the sentence comes
// back with its sign.
TEST_F(FullSentence, TheSignComesBackAfterARest) {
  spell_mode = 1;
  compose(repeated("A", 30));
  choose_letter("B");
  std::string field_at_rest;
  press_at_poll = [&](int) {
    field_at_rest = field();
    return true;
  };
  rest_until_press(0);
  EXPECT_EQ(field_at_rest, resting_text);
  EXPECT_EQ(field(), sign + shown_of(repeated("A", 30)));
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
  scan.stage = Stage::done_erase;
  scan.done_erase = DoneEraseItem::erase;
  choose_item_on_offer();
  ASSERT_EQ(sentence.current_index, 29);
  scan.erase_chosen = false;  // as the scan leaves it after ERASE
  runner_.runs.clear();
  choose_letter("B");
  EXPECT_EQ(sentence.current_index, 30);
  EXPECT_EQ(sentence.entries[29], "B");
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
  scan.stage = Stage::done_erase;
  scan.done_erase = DoneEraseItem::done;
  press_at_poll = [](int) { return true; };
  choose_item_on_offer();

  std::string said = shown;
  for (char& ch : said) ch = ch == ' ' ? '-' : static_cast<char>(ch + 32);
  Texts finished = runner_.spoken_by(stereo_shift() ? "./playit.sh" : "./doneit.sh");
  EXPECT_EQ(finished, Texts{said});
  // The log line keeps its first 30 characters.
  EXPECT_EQ(log_text(), log_before + "D  WATERMELON-WATERMELON-WATERMEL\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, FullSentenceInEachBuild, every_build(), build_name);

}  // namespace
