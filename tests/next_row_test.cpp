// The row of next words: the setting that asks for it, where in a sentence it
// is offered, what it offers from the person's own sentences, and where each
// choice on it leads, against the fake board with the real scanner,
// selection handler, sentence and log underneath.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/offered_items.h"

#include "engine/config/config.h"
#include "engine/scanning/next_row.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/scanner.h"
#include "engine/scanning/selection.h"

namespace fs = std::filesystem;

namespace {

using Items = std::vector<std::string>;

// Checks the row of next words from the setting down to the choices made on it. One table feeds
// small configuration files to read_conf_file, a second feeds sentences to at_word_start and
// previous_word, and the NextRow tests drive the whole scan. Those tests write earlier sentences
// to the log, arrange presses with press_on, and then call run, which returns the items that
// turned red. Presses must be arranged before the run that reaches them, and spoken_ holds only
// what the latest run spoke. Entries, log lines and the scan state are compared afterwards.
struct SettingCase {
  const char* what;
  std::string content;
  int next_words;
  std::string message;  // on standard error
};

// Every refused value gives this same sentence around the pair as it was written, so the table
// compares whole messages. A missing value has its own wording and is spelled out in its row.
std::string ignored(const std::string& pair) {
  return "kivo: aac.conf: \"" + pair + "\" ignored (a whole number of words from 0 to 4 expected); next is off\n";
}

// A value is accepted only as one digit from 0 to 4, so "04" is refused although it would count as
// 4. In "next 3 next x" the first pair sets 3 and the second puts back 0, with one message that
// names only the second.
const SettingCase setting_cases[] = {
    {"not given: off", "label1 ABC", 0, ""},
    {"next 3", "next 3", 3, ""},
    {"in capitals", "NEXT 2", 2, ""},
    {"0 is off", "next 0", 0, ""},
    {"at the limit", "next 4", 4, ""},
    {"beyond the limit", "next 5", 0, ignored("next 5")},
    {"negative", "next -1", 0, ignored("next -1")},
    {"with a point", "next 2.0", 0, ignored("next 2.0")},
    {"as text", "next four", 0, ignored("next four")},
    {"two digits", "next 04", 0, ignored("next 04")},
    {"a bad value takes the default, not the earlier value", "next 3 next x", 0, ignored("next x")},
    {"without a value", "label1 ABC next", 0, "kivo: aac.conf: \"next\" ignored (it has no value); next is off\n"},
};

using NextRowSetting = EngineTest;

TEST_F(NextRowSetting, TableOfValues) {
  for (const auto& c : setting_cases) {
    SCOPED_TRACE(c.what);
    engine_.config().next_words = 0;
    write(workdir_ / "aac.conf", c.content);
    testing::internal::CaptureStderr();
    int result = read_conf_file("aac.conf");
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, conf_ok);
    EXPECT_EQ(engine_.config().next_words, c.next_words);
    EXPECT_EQ(message, c.message);
  }
}

SentenceBuffer sentence_of(const Items& entries) {
  SentenceBuffer s;
  for (const auto& e : entries) s.entries[s.current_index++] = e;
  return s;
}

struct WordCase {
  const char* what;
  Items entries;
  bool spelling;
  bool at_start;
  std::string previous;
};

// In spelling, an entry of five blanks ends a word, and one-letter entries since then are joined:
// A, blanks, G, O, blanks gives "GO". An entry longer than one letter is a word of its own, so
// WANT, T, O, blanks gives "TO" and not "WANTTO". Without spelling each entry ends a word, and a
// recalled sentence is one entry whose last word counts.
const WordCase word_cases[] = {
    {"a new sentence", {}, false, true, ""},
    {"after a word", {"I", "WANT"}, false, true, "WANT"},
    {"after a recalled sentence: its last word", {"I WANT WATER"}, false, true, "WATER"},
    {"after an empty entry: the word before it", {"GO", ""}, false, true, "GO"},
    {"spelling: a new sentence", {}, true, true, ""},
    {"spelling: after a letter, in the middle of a word", {"H", "I"}, true, false, "HI"},
    {"spelling: after the blanks, the letters before them", {"H", "I", "     "}, true, true, "HI"},
    {"spelling: only the letters since the last blanks", {"A", "     ", "G", "O", "     "}, true, true, "GO"},
    {"spelling: after a whole word", {"I", "     ", "WANT"}, true, true, "WANT"},
    {"spelling: letters after a whole word", {"WANT", "T", "O", "     "}, true, true, "TO"},
};

TEST(NextRowPlace, WhereTheRowBelongsAndTheWordItFollows) {
  for (const auto& c : word_cases) {
    SCOPED_TRACE(c.what);
    SentenceBuffer s = sentence_of(c.entries);
    EXPECT_EQ(at_word_start(s, c.spelling), c.at_start);
    EXPECT_EQ(previous_word(s, c.spelling), c.previous);
  }
}

class NextRow : public OfferedItemsTest {
 protected:
  void SetUp() override {
    OfferedItemsTest::SetUp();
    put_fixed_labels();
    write(workdir_ / "dict" / "A2Zwordslist.txt", "HELLO\nNO\nWANT\nWATER\n");
    engine_.config().next_words = 4;
  }

  // Sentences this person finished before: I WANT WATER twice, I AM once,
  // YOU ARE once.
  void earlier_sentences() {
    for (const char* line : {"I-WANT-WATER", "I-AM", "I-WANT-WATER", "YOU-ARE"}) write_log_line("D  %s\n", line);
  }
};

TEST_F(NextRow, AtTheStartOfASentenceTheWordsThatBeganMostSentencesComeBeforeTheGroups) {
  earlier_sentences();
  // Four steps give six items, because the step on the group is listed three times, once for each
  // letter it speaks.
  EXPECT_EQ(run(4), (Items{"F1", "F2", "BACK", "G0", "G0", "G0"}));
  EXPECT_EQ(spoken_, (Items{"i", "you", "back", "a", "b", "c"}));
  EXPECT_EQ(field_texts(), (Items{"", "", "", "", ""})) << "the row is cleared once it has passed";
}

TEST_F(NextRow, OffersAtMostTheWordsTheSettingAsksFor) {
  earlier_sentences();
  engine_.config().next_words = 1;
  EXPECT_EQ(run(3), (Items{"F1", "BACK", "G0", "G0", "G0"}));
  EXPECT_EQ(spoken_[0], "i");
}

TEST_F(NextRow, OffWhenTheSettingIsZero) {
  earlier_sentences();
  engine_.config().next_words = 0;
  run(3);
  EXPECT_EQ(spoken_, (Items{"a", "b", "c", "d", "e", "f"})) << "the groups, spelled, from the first";
}

// With no finished sentence in the log there is no word to offer, and then BACK is left out too:
// the first step is already the first group.
TEST_F(NextRow, ANewPersonGetsNoRowAndHearsNothingOfIt) {
  EXPECT_EQ(run(1), (Items{"G0", "G0", "G0"}));
  EXPECT_EQ(spoken_, (Items{"a", "b", "c"}));
}

TEST_F(NextRow, AWordChosenIsEnteredAsAPredictedWordAndTheRowComesAgainAfterIt) {
  earlier_sentences();
  press_on("F1");  // I
  EXPECT_EQ(run(1), (Items{"F1"}));
  EXPECT_EQ(entries(), (Items{"I"}));
  EXPECT_EQ(log_lines().back(), "W I ");
  EXPECT_EQ(scan.stage, Stage::done_erase);

  // DONE and ERASE pass; then the words that followed I: WANT (twice), AM.
  EXPECT_EQ(run(3), (Items{"S4", "S5", "F1", "F2"}));
  EXPECT_EQ(spoken_, (Items{"done", "erase", "want", "am"}));
  EXPECT_EQ(scan.stage, Stage::prediction_row);
}

TEST_F(NextRow, BackGoesToTheGroups) {
  earlier_sentences();
  press_on("BACK");
  EXPECT_EQ(run(4), (Items{"F1", "F2", "BACK", "G0", "G0", "G0"}));
  EXPECT_EQ(entries(), Items{});
  // Only the four sentences written at the start are in the log: going back enters no word and
  // logs nothing.
  EXPECT_EQ(log_lines(), (Items{"D  I-WANT-WATER", "D  I-AM", "D  I-WANT-WATER", "D  YOU-ARE"}));
}

TEST_F(NextRow, EraseOfTheWordChosenOffersTheRowAgain) {
  earlier_sentences();
  press_on("F2");  // YOU
  press_on("S5");  // ERASE
  EXPECT_EQ(run(3), (Items{"F1", "F2", "S4", "S5"}));
  EXPECT_EQ(entries(), Items{});
  // The fields are filled again as soon as the erase has emptied the sentence, before the scan
  // reaches them. The first field is that of the prefix, which stays empty here, and the words
  // begin at the second.
  EXPECT_EQ(field_texts(), (Items{"", "I", "YOU", "", ""}));
  EXPECT_EQ(run(3), (Items{"F1", "F2", "BACK"}));
}

TEST_F(NextRow, NotOfferedInTheMiddleOfAWord) {
  earlier_sentences();
  press_on("BACK");
  press_on("G0");  // ABC
  press_on("S0");  // A
  // The row, the groups, the letters, then the prediction row of A.
  EXPECT_EQ(run(6), (Items{"F1", "F2", "BACK", "G0", "G0", "G0", "S0", "F0"}));
  EXPECT_EQ(scan.row.list, RowList::page);
  EXPECT_EQ(board_.shown(widget::field(0)), "A");
}

TEST_F(NextRow, AfterAWordFromThePredictionRow) {
  earlier_sentences();
  scan.next_row_due = false;
  scan.stage = Stage::prediction_row;
  scan.row.query_due = true;
  scan.row.on_offer = RowItem::prefix;
  scan.row.length = 7;
  scan.chosen = letter_offer("W", LetterItem::third);
  press_on("F1");  // WANT
  // The prefix, WANT; DONE, ERASE; then the words that followed WANT.
  EXPECT_EQ(run(4), (Items{"F0", "F1", "S4", "S5", "F1"}));
  EXPECT_EQ(entries(), (Items{"WANT"}));
  EXPECT_EQ(spoken_.back(), "water");
}

TEST_F(NextRow, AfterARecalledSentenceTheWordIsLoggedAsAWord) {
  earlier_sentences();
  write_log_line("D  %s\n", "WATER-PLEASE");
  compose({"I WANT WATER"});
  // What the recall left: the label of blanks as the last letter chosen.
  scan.chosen = letter_offer("     ", LetterItem::third);
  press_on("F1");
  EXPECT_EQ(run(1), (Items{"F1"}));
  EXPECT_EQ(entries(), (Items{"I WANT WATER", "PLEASE"}));
  EXPECT_EQ(log_lines().back(), "W PLEASE ");
}

TEST_F(NextRow, DoneStartsTheNextSentenceWithTheRow) {
  earlier_sentences();
  press_on("F1");  // I
  press_on("S4");  // DONE
  // The press after the sentence is read out: nothing is red then.
  press_on("");
  run(2);
  EXPECT_EQ(entries(), Items{});
  EXPECT_EQ(run(1), (Items{"F1"}));
  EXPECT_EQ(spoken_, (Items{"i"}));
}

TEST_F(NextRow, SpellModeOffersTheRowAfterTheBlanksOnly) {
  earlier_sentences();
  spell_mode = 1;
  scan.next_row_due = false;
  compose({"I"});
  scan.stage = Stage::done_erase;
  // After a letter: DONE, ERASE, the groups.
  EXPECT_EQ(run(2), (Items{"S4", "S5", "G0", "G0", "G0"}));

  compose({"I", "     "});
  scan.stage = Stage::done_erase;
  run(2);
  EXPECT_EQ(spoken_, (Items{"done", "erase", "want"}));
}

TEST_F(NextRow, SpellModeEntersAWordFromTheRowWithTheBlanksAfterIt) {
  write_log_line("D  %s\n", "I-------W-A-N-T");
  spell_mode = 1;
  press_on("F1");     // I
  // The 2 makes this press wait for the second time F1 is red. The first time it holds I, and
  // after that choice the row comes back with WANT in the same field.
  press_on("F1", 2);  // WANT
  run(3);
  EXPECT_EQ(entries(), (Items{"I", "     ", "WANT", "     "}));
  EXPECT_EQ(log_lines().back(), "W WANT ");

  // ERASE takes out the word with its blanks, and the row comes again.
  press_on("S5");
  EXPECT_EQ(run(2), (Items{"S4", "S5", "F1"}));
  // One ERASE removes two entries, WANT and its blanks. What is left ends with the blanks after I,
  // a word start, so WANT is offered once more.
  EXPECT_EQ(entries(), (Items{"I", "     "}));
  EXPECT_EQ(spoken_.back(), "want");
}

namespace {

// A word from the row that fits where its blanks do not: the sentence holds
// the word alone, and ERASE takes out that word and nothing before it.
struct FullAfterWordCase {
  const char* name;
  std::vector<std::string> before;  // the sentence, ending with I and blanks
};

void PrintTo(const FullAfterWordCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> ending_with_i(std::vector<std::string> entries) {
  entries.insert(entries.end(), {"I", "     "});
  return entries;
}

// "O", then `words` times A and blanks.
std::vector<std::string> letters_and_blanks(int words) {
  std::vector<std::string> entries{"O"};
  for (int i = 0; i < words; ++i) entries.insert(entries.end(), {"A", "     "});
  return entries;
}

const FullAfterWordCase full_after_word_cases[] = {
    // 29 entries: the word is the 30th, and its blanks would be the 31st.
    {"WordIsTheLastEntry", ending_with_i(letters_and_blanks(13))},
    // 290 characters shown: the word makes 295, its blanks would make 301.
    {"WordFillsTheField", ending_with_i({std::string(140, 'X'), "     ", std::string(128, 'Y'), "     "})},
};

}  // namespace

class NextRowFullAfterWord : public NextRow, public ::testing::WithParamInterface<FullAfterWordCase> {};

TEST_P(NextRowFullAfterWord, SpellModeEraseTakesOutOnlyTheWord) {
  const auto& before = GetParam().before;
  write_log_line("D  %s\n", "I-------W-A-N-T");
  spell_mode = 1;
  compose(before);
  press_on("F1");  // WANT
  run(1);
  auto with_word = before;
  with_word.push_back("WANT");
  ASSERT_EQ(entries(), with_word);
  EXPECT_EQ(spoken_, (Items{"want", "sentence-full"})) << "the blanks did not fit";

  press_on("S5");  // ERASE
  run(1);
  EXPECT_EQ(entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextRowFullAfterWord, ::testing::ValuesIn(full_after_word_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NextRow, APressOnTheRowIsJournalledAsOneOnThePredictionRow) {
  earlier_sentences();
  start_journal("users/tester");
  press_on("F2");    // YOU
  press_on("BACK");  // after YOU: ARE, then BACK
  run(5);
  std::string journal;
  // The journal is read while it is still open, so its events must reach the disk as they happen
  // and not only when it is closed.
  for (const auto& file : fs::directory_iterator(at("users/tester/journal"))) journal += read(file.path());
  for (const char* event : {"\tpress\t3\t3\t", "\tselect\tword\n", "\tpress\t3\t0\t", "\tselect\tback\n"}) {
    EXPECT_NE(journal.find(event), std::string::npos) << event << " in\n" << journal;
  }
  // The word was chosen on the first row and BACK on the row after it, and the journal must keep
  // that order.
  EXPECT_LT(journal.find("select\tword"), journal.find("select\tback"));
  close_journal();
}

}  // namespace
