// The selection handler: what each chosen item does to the sentence and the
// log, and which stage follows.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/config/config.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/selection.h"
#include "engine/scanning/sentence.h"
#include "engine/speech/speech.h"
#include "engine/system/build_profile.h"
#include "support/engine_fixture.h"

namespace {

using Runs = std::vector<Argv>;
using Texts = std::vector<std::string>;

// Each test puts the stage, the item on offer, the labels, the fields and the sentence in place by
// hand, calls choose_item_on_offer() on its own thread, and compares what that press left in the
// scan model, the sentence, the log and the board. No scan runs in between, so the values put into
// `scan` decide which item the press falls on.
class Selection : public EngineTest {
 protected:
  // The fixed labels go on after the engine's own set-up; each test then adds the letter labels
  // and field texts it needs.
  void SetUp() override {
    EngineTest::SetUp();
    put_fixed_labels();
  }

  // Takes at least three texts, since the index into `l` is not checked.
  void labels(const Texts& l) {
    for (int i = 0; i < 3; ++i) show(widget::single_label(i), l[i]);
  }

  // Reads the whole of today's log from disk. Tests compare it with an earlier reading plus the
  // expected line, so an extra or a changed byte shows as well as a lacking one.
  std::string log_text() const { return read(log_dir() / "today"); }
};

const Texts letters_vwx = {"V", "W", "X"};
const Texts letters_yz_hash = {"Y", "Z", "#"};
// Codes count by text and place: " TEMP" has a leading blank, "UNDO" stands second, and the third
// label is five blanks, which is chosen like a letter.
const Texts letters_codes = {" TEMP", "UNDO", "     "};
// Field 3 holds blanks, which must become dashes in the log, and field 4 is empty, so one set of
// fields covers a word, a whole sentence and an empty choice.
const Texts standard_fields = {"WAT", "WATER", "WATCH", "I WANT WATER", ""};

// One press on one item, in one mode.
struct Outcome {
  // Not just a label for failures: a name containing "TEMP" makes the test expect spell_mode to
  // end as 0, so renaming a case can change what is checked.
  const char* name;
  int spell;
  Stage stage;    // scan_mode at the press
  unsigned iter;  // the turn of the item: the letter in stage 2, the row item in stage 3, DONE/ERASE in stage 4
  int row_length;
  Texts letter_labels;
  Texts field_texts;
  // In the row cases this label decides the log line: after "W" the chosen text is logged as a "W"
  // line, after a single blank as a "D" line.
  std::string selected_char;  // before the press (stages 3 and 4)
  Texts before;               // the sentence before
  Stage next;
  Texts after;
  std::string logged;  // appended to today's log, byte for byte
  // Left at nullopt, the label chosen by the press is not compared.
  std::optional<std::string> selected_after = std::nullopt;
};

// Covers the choices of each stage, with the letter, UNDO, BACK, ERASE and DONE cases tried in
// both modes where the mode could matter. The rows share one log and one board, so each must set
// its own starting state.
TEST_F(Selection, EveryItemInBothModes) {
  const Texts some = {"I"};
  using enum Stage;
  // Row items count from BACK at 0, then fields 0 to 4 at 1 to 5, then MORE at 6. Turn 10 in a row
  // of 7 is therefore item 3, field 2, "WATCH"; turn 9 in a row of 5 is item 4, field 3. The
  // blanks at line ends are deliberate: a recalled sentence is logged with one before the newline,
  // the same sentence logged by DONE without it.
  const Outcome cases[] = {
      {"group", 0, groups, 0, 7, letters_vwx, standard_fields, "", some, letters, some, ""},
      {"group", 1, groups, 0, 7, letters_vwx, standard_fields, "", some, letters, some, ""},
      {"letter", 0, letters, 1, 7, letters_vwx, standard_fields, "", some, prediction_row, some, "", "W"},
      {"letter", 1, letters, 1, 7, letters_vwx, standard_fields, "", some, done_erase, {"I", "W"}, "", "W"},
      {"letter, a turn past the first cycle", 0, letters, 6, 7, letters_vwx, standard_fields, "", some, prediction_row,
       some, "", "X"},
      {"label of blanks", 0, letters, 2, 7, letters_codes, standard_fields, "", some, prediction_row, some, "",
       "     "},
      {"label of blanks",
       1,
       letters,
       2,
       7,
       letters_codes,
       standard_fields,
       "",
       some,
       done_erase,
       {"I", "     "},
       "",
       "     "},
      {"'#' takes field 0",
       0,
       letters,
       2,
       7,
       letters_yz_hash,
       standard_fields,
       "",
       some,
       done_erase,
       {"I", "WAT"},
       "W WAT \n",
       "#"},
      {"'#' takes field 0",
       1,
       letters,
       2,
       7,
       letters_yz_hash,
       standard_fields,
       "",
       some,
       done_erase,
       {"I", "WAT"},
       "W WAT \n",
       "#"},
      {"'#' with blanks in field 0",
       0,
       letters,
       2,
       7,
       letters_yz_hash,
       {"A B", "", "", "", ""},
       "",
       some,
       done_erase,
       {"I", "A B"},
       "W A-B \n"},
      {"'#' with field 0 empty: no line",
       0,
       letters,
       2,
       7,
       letters_yz_hash,
       {"", "", "", "", ""},
       "",
       some,
       done_erase,
       {"I", ""},
       ""},
      {"' TEMP'", 0, letters, 0, 7, letters_codes, standard_fields, "", some, prediction_row, some, "", " TEMP"},
      {"' TEMP' ends spell mode", 1, letters, 0, 7, letters_codes, standard_fields, "", some, prediction_row, some, "",
       " TEMP"},
      {"UNDO", 0, letters, 1, 7, letters_codes, standard_fields, "", some, groups, some, "", "UNDO"},
      {"UNDO", 1, letters, 1, 7, letters_codes, standard_fields, "", some, done_erase, some, "", "UNDO"},
      {"letter-row BACK", 0, letters, 3, 7, letters_vwx, standard_fields, "", some, groups, some, "", "BACK"},
      {"letter-row BACK", 1, letters, 3, 7, letters_vwx, standard_fields, "", some, groups, some, "", "BACK"},
      {"prediction-row BACK", 0, prediction_row, 7, 7, letters_vwx, standard_fields, "W", some, letters, some, ""},
      {"predicted word",
       0,
       prediction_row,
       10,
       7,
       letters_vwx,
       standard_fields,
       "W",
       some,
       done_erase,
       {"I", "WATCH"},
       "W WATCH \n"},
      {"predicted word, short cycle",
       0,
       prediction_row,
       9,
       5,
       letters_vwx,
       standard_fields,
       "W",
       some,
       done_erase,
       {"I", "I WANT WATER"},
       "W I-WANT-WATER \n"},
      {"empty predicted word",
       0,
       prediction_row,
       5,
       7,
       letters_vwx,
       standard_fields,
       "W",
       some,
       done_erase,
       {"I", ""},
       "W  \n"},
      {"recalled sentence",
       0,
       prediction_row,
       4,
       7,
       letters_vwx,
       standard_fields,
       " ",
       {},
       done_erase,
       {"I WANT WATER"},
       "D  I-WANT-WATER \n"},
      {"any text of a sentence query",
       0,
       prediction_row,
       2,
       7,
       letters_vwx,
       standard_fields,
       " ",
       some,
       done_erase,
       {"I", "WATER"},
       "D  WATER \n"},
      {"MORE", 0, prediction_row, 6, 7, letters_vwx, standard_fields, "W", some, prediction_row, some, ""},
      {"field 0 (handled as no stage)", 0, prefix_kept, 1, 7, letters_vwx, standard_fields, "W", some, groups, some,
       ""},
      {"ERASE", 0, done_erase, 1, 7, letters_vwx, standard_fields, "W", {"I", "WANT"}, groups, {"I"}, ""},
      {"ERASE", 1, done_erase, 1, 7, letters_vwx, standard_fields, "W", {"I", "WANT"}, done_erase, {"I"}, ""},
      {"ERASE of an empty sentence", 0, done_erase, 1, 7, letters_vwx, standard_fields, "W", {}, groups, {}, ""},
      {"DONE",
       0,
       done_erase,
       0,
       7,
       letters_vwx,
       standard_fields,
       "W",
       {"I", "WANT", "WATER"},
       groups,
       {},
       "D  I-WANT-WATER\n"},
      {"DONE", 1, done_erase, 0, 7, letters_vwx, standard_fields, "W", {"H", "I"}, groups, {}, "D  H-I\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.spell ? ", spell mode" : ", word mode"));
    // A fresh model drops the flags an earlier row left set; they would otherwise take part in
    // choosing the next stage. spell_mode lies outside the model, and a " TEMP" row clears it, so
    // it is set again too.
    scan = ScanModel{};
    spell_mode = c.spell;
    scan.stage = c.stage;
    // The letter cycle has four items, the three letters and BACK, so the low two bits give the
    // item: turn 6 gives 2, the third letter "X", and turn 3 gives BACK.
    scan.letter = static_cast<LetterItem>(c.iter & 3u);
    scan.row.length = static_cast<unsigned>(c.row_length);
    scan.row.go_to(c.iter);
    // Turns such as 10 belong to the prediction row and name neither DONE nor ERASE, so outside
    // stage 4 the item stays at 0.
    scan.done_erase = static_cast<DoneEraseItem>(c.stage == Stage::done_erase ? c.iter : 0);
    scan.chosen = letter_offer(c.selected_char, LetterItem::third);
    labels(c.letter_labels);
    fields(c.field_texts);
    compose(c.before);
    // Read after the set-up and just before the press, so lines from earlier rows do not count
    // against this one.
    std::string log_before = log_text();
    press_at_poll = [](int) { return true; };  // DONE waits for one more press

    choose_item_on_offer();

    EXPECT_EQ(scan.stage, c.next);
    EXPECT_EQ(entries(), c.after);
    EXPECT_EQ(log_text(), log_before + c.logged);
    if (c.selected_after) {
      EXPECT_EQ(scan.chosen.label, *c.selected_after);
    }
    bool temp = std::string(c.name).find("TEMP") != std::string::npos;
    EXPECT_EQ(spell_mode, temp ? 0 : c.spell);
    // The field is compared just where the entries changed; a row that leaves the sentence alone
    // says nothing about the text shown.
    if (c.before != c.after) {
      std::string shown;
      for (const auto& e : c.after) {
        // An empty entry adds neither text nor blank, so {"I", ""} shows as "I ", while the label
        // of five blanks does add its text and one more blank.
        if (!e.empty()) shown += e + ' ';
      }
      EXPECT_EQ(board_.shown(widget::sentence), shown);
    }
  }
}

// The flags must still be set when the call returns, because they tell the later scanning steps
// which choice was made.
TEST_F(Selection, FlagsSetByEachChoice) {
  struct Case {
    const char* name;
    Stage stage;
    unsigned iter;
    // A pointer to member lets one loop check a different flag in each case.
    bool ScanModel::*flag;
  };
  const Case cases[] = {
      {"letter-row BACK", Stage::letters, 3, &ScanModel::letter_back_chosen},
      {"prediction-row BACK", Stage::prediction_row, 0, &ScanModel::row_back_chosen},
      {"MORE", Stage::prediction_row, 6, &ScanModel::page_turn_due},
      {"predicted word", Stage::prediction_row, 2, &ScanModel::word_entered},
      {"ERASE", Stage::done_erase, 1, &ScanModel::erase_chosen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scan = ScanModel{};
    scan.stage = c.stage;
    scan.letter = static_cast<LetterItem>(c.iter & 3u);
    scan.row.go_to(c.iter);
    scan.done_erase = static_cast<DoneEraseItem>(c.iter);
    // Field 1 is row item 2, the one the "predicted word" case chooses.
    show(widget::field(1), "WATER");
    choose_item_on_offer();
    EXPECT_TRUE(scan.*c.flag);
    // Checked in each case, so the letter-row BACK flag must stay clear after the other four
    // choices.
    EXPECT_EQ(scan.letter_back_chosen, c.flag == &ScanModel::letter_back_chosen);
  }
}

TEST_F(Selection, EraseClearsTheWordFlagAndGreysErase) {
  scan.stage = Stage::done_erase;
  scan.done_erase = DoneEraseItem::erase;
  // A word flag left set would send the next stage to done_erase, as the decision chain below
  // shows. ERASE must clear it for the stage to become groups.
  scan.word_entered = true;
  compose({"I", "WANT"});
  board_.lock();
  // Red beforehand, so that the gray found after the press can only come from the choice. The
  // paint is done under the board's lock.
  board_.paint(widget::single(5), Colour::red);
  board_.unlock();
  choose_item_on_offer();
  EXPECT_FALSE(scan.word_entered);
  EXPECT_TRUE(scan.erase_chosen) << "left for the stage-4 pass to clear";
  EXPECT_EQ(board_.colour(widget::single(5)), Colour::gray);
  EXPECT_EQ(scan.stage, Stage::groups);
  EXPECT_EQ(board_.shown(widget::sentence), "I ");
  // Erasing starts no outside program.
  EXPECT_TRUE(runner_.runs.empty());
}

// The first rule that applies sets the stage. Presses in stage 1 or with no
// stage do nothing else, so the rules are seen alone.
TEST_F(Selection, DecisionChainTriesItsRulesInOrder) {
  // At most two flags are set before the press; nullptr leaves one out. With two, flag1 is the one
  // expected to win.
  struct Case {
    const char* name;
    int spell;
    Stage stage;
    bool ScanModel::*flag1;
    bool ScanModel::*flag2;
    Stage next;
  };
  // The order under test is: word entered, MORE, prediction-row BACK, letter-row BACK, and after
  // these the step that depends on the mode. Word mode goes one stage on, from prefix_kept to
  // groups or from groups to letters. Spelling goes from groups to letters, but leaves prefix_kept
  // only when the done flag is set.
  const Case cases[] = {
      {"word beats MORE", 0, Stage::groups, &ScanModel::word_entered, &ScanModel::page_turn_due, Stage::done_erase},
      {"MORE beats prediction-row BACK", 0, Stage::groups, &ScanModel::page_turn_due, &ScanModel::row_back_chosen,
       Stage::prediction_row},
      {"prediction-row BACK beats letter-row BACK", 0, Stage::groups, &ScanModel::row_back_chosen,
       &ScanModel::letter_back_chosen, Stage::letters},
      {"letter-row BACK beats spelling", 1, Stage::groups, &ScanModel::letter_back_chosen, nullptr, Stage::groups},
      {"letter-row BACK beats the word-mode step", 0, Stage::groups, &ScanModel::letter_back_chosen, nullptr,
       Stage::groups},
      {"word beats spelling", 1, Stage::groups, &ScanModel::word_entered, nullptr, Stage::done_erase},
      {"spelling after a group", 1, Stage::groups, nullptr, nullptr, Stage::letters},
      {"word mode steps 1 to 2", 0, Stage::groups, nullptr, nullptr, Stage::letters},
      {"word mode steps 0 to 1", 0, Stage::prefix_kept, nullptr, nullptr, Stage::groups},
      {"word mode ignores the done flag", 0, Stage::groups, &ScanModel::done_chosen, nullptr, Stage::letters},
      {"spelling with no stage and no flag", 1, Stage::prefix_kept, nullptr, nullptr, Stage::prefix_kept},
      {"spelling with the done flag", 1, Stage::prefix_kept, &ScanModel::done_chosen, nullptr, Stage::groups},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scan = ScanModel{};
    spell_mode = c.spell;
    scan.stage = c.stage;
    if (c.flag1) scan.*c.flag1 = true;
    if (c.flag2) scan.*c.flag2 = true;
    choose_item_on_offer();
    EXPECT_EQ(scan.stage, c.next);
    // None of these presses may add an entry, even where the word flag is set.
    EXPECT_EQ(sentence.current_index, 0);
  }
}

// UNDO drops the word being built but keeps the sentence. The mode changes just the stage that
// follows: done_erase when spelling, groups otherwise.
TEST_F(Selection, UndoAbandonsTheWordInBothModes) {
  for (int spell : {0, 1}) {
    SCOPED_TRACE(spell ? "spell mode" : "word mode");
    scan = ScanModel{};
    spell_mode = spell;
    scan.stage = Stage::letters;
    scan.letter = LetterItem::second;
    // The prefix, the pending text and the fields are filled in each pass, since the choice
    // empties them and an empty start would prove nothing.
    scan.extending_prefix = true;
    scan.kept_prefix = "WA";
    sentence.text_to_add = "WATER";
    labels(letters_codes);
    fields(standard_fields);
    compose({"I", "WANT"});
    board_.lock();
    // The UNDO button and field 0 start red, so the gray and yellow checked below must have been
    // painted by the choice.
    board_.paint(widget::single(1), Colour::red);
    board_.paint(widget::field(0), Colour::red);
    board_.unlock();
    std::string log_before = log_text();

    choose_item_on_offer();

    EXPECT_EQ(scan.stage, spell ? Stage::done_erase : Stage::groups);
    EXPECT_EQ(field_texts(), (Texts{"", "", "", "", ""}));
    EXPECT_EQ(board_.colour(widget::field(0)), Colour::yellow);
    EXPECT_EQ(board_.colour(widget::single(1)), Colour::gray);
    EXPECT_FALSE(scan.extending_prefix);
    EXPECT_EQ(scan.kept_prefix, "");
    EXPECT_EQ(sentence.text_to_add, "");
    // The words already entered stay, as do the shown text and the log; no program is run.
    EXPECT_EQ(entries(), (Texts{"I", "WANT"}));
    EXPECT_EQ(board_.shown(widget::sentence), "I WANT ");
    EXPECT_EQ(log_text(), log_before);
    EXPECT_TRUE(runner_.runs.empty());
  }
}

TEST_F(Selection, UndoOnlyAsTheSecondLetter) {
  // "UNDO" on another letter button is a plain label.
  scan.stage = Stage::letters;
  scan.letter = LetterItem::first;
  // Undoing would clear this flag and empty the fields, so finding both unchanged shows that the
  // press was taken as a plain letter.
  scan.extending_prefix = true;
  labels({"UNDO", "X", "Y"});
  fields(standard_fields);
  choose_item_on_offer();
  EXPECT_EQ(scan.stage, Stage::prediction_row);
  EXPECT_TRUE(scan.extending_prefix);
  EXPECT_EQ(field_texts(), standard_fields);
}

// Leaving spell mode has to last beyond the press that caused it, hence the second choice in the
// same test.
TEST_F(Selection, TempEndsSpellModeForTheRestOfTheRun) {
  spell_mode = 1;
  scan.stage = Stage::letters;
  scan.letter = LetterItem::first;
  labels(letters_codes);
  choose_item_on_offer();
  EXPECT_EQ(spell_mode, 0);
  EXPECT_EQ(scan.stage, Stage::prediction_row);
  EXPECT_EQ(scan.chosen.label, " TEMP");
  // " TEMP" itself must not be spelt into the sentence, although spell mode was on when it was
  // chosen.
  EXPECT_EQ(sentence.current_index, 0);

  // A later letter is no longer spelt into the sentence.
  scan.stage = Stage::letters;
  scan.letter = LetterItem::second;
  labels(letters_vwx);
  choose_item_on_offer();
  EXPECT_EQ(scan.stage, Stage::prediction_row);
  // In spell mode the same "W" would have become an entry and led to done_erase.
  EXPECT_EQ(sentence.current_index, 0);
}

// An entry holds 154 characters, so a word of 155 loses its last one, both in the sentence and in
// its log line.
TEST_F(Selection, ALongPredictedWordIsCutToAnEntry) {
  scan.stage = Stage::prediction_row;
  scan.row.go_to(2);
  scan.chosen = letter_offer("A", LetterItem::third);
  show(widget::field(1), std::string(155, 'A'));
  choose_item_on_offer();
  // Stops here if nothing was entered, as the comparison of entry 0 would then mean little.
  ASSERT_EQ(sentence.current_index, 1);
  EXPECT_EQ(sentence.entries[0], std::string(154, 'A'));
  EXPECT_EQ(log_text(), "W " + std::string(154, 'A') + " \n");
}

// The entries and the shown field are given apart, because DONE depends on both: the spoken text
// follows the field, and whether a line is logged depends on the number of entries as well.
struct DoneCase {
  const char* name;
  Texts entries;
  std::string field;  // the sentence field as shown
  std::string logged;
  std::optional<std::string> spoken;  // nullopt: a run with no argument
};

using SelectionInEachBuild = InEachBuild<Selection>;

TEST_P(SelectionInEachBuild, DoneLogsSpeaksAndEmptiesTheSentence) {
  // One entry is not logged, however long, and neither are two that show just "A "; "H I " is. The
  // log keeps at most 30 characters and drops the closing blank of a short sentence. In the
  // 41-character case the cut falls on a blank, which stays a blank; with DRINKINGS it falls on
  // the S. Speech gets the whole field in lower case, with a dash for each blank, the last one
  // included.
  const DoneCase cases[] = {
      {"the field as made at board start", {}, " ", "", "-"},
      {"an empty field", {}, "", "", std::nullopt},
      {"one word", {"WATER"}, "WATER ", "", "water-"},
      {"three words", {"I", "WANT", "WATER"}, "I WANT WATER ", "D  I-WANT-WATER\n", "i-want-water-"},
      {"spelt letters", {"H", "I"}, "H I ", "D  H-I\n", "h-i-"},
      {"a recalled sentence alone", {"I WANT WATER"}, "I WANT WATER ", "", "i-want-water-"},
      {"two entries, one empty", {"", "WATER"}, "WATER ", "D  WATER\n", "water-"},
      {"two entries, one character shown", {"A", ""}, "A ", "", "a-"},
      {"41 characters, a blank in 30th place",
       {"I", "WOULD", "REALLY", "ENJOY", "DRINKING", "WATERMELON"},
       "I WOULD REALLY ENJOY DRINKING WATERMELON ",
       "D  I-WOULD-REALLY-ENJOY-DRINKING \n",
       "i-would-really-enjoy-drinking-watermelon-"},
      {"42 characters, a letter in 30th place",
       {"I", "WOULD", "REALLY", "ENJOY", "DRINKINGS", "WATERMELON"},
       "I WOULD REALLY ENJOY DRINKINGS WATERMELON ",
       "D  I-WOULD-REALLY-ENJOY-DRINKINGS\n",
       "i-would-really-enjoy-drinkings-watermelon-"},
      {"exactly 31 shown, 30 kept",
       {"ABCDEFGHIJ", "KLMNOPQRS", "TUVWXYZAB"},
       "ABCDEFGHIJ KLMNOPQRS TUVWXYZAB ",
       "D  ABCDEFGHIJ-KLMNOPQRS-TUVWXYZAB\n",
       "abcdefghij-klmnopqrs-tuvwxyzab-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scan = ScanModel{};
    scan.stage = Stage::done_erase;
    scan.done_erase = DoneEraseItem::done;
    // The group, the resume stage and the word flag start at values DONE has to change, so a reset
    // left out would be noticed.
    scan.group.on_offer = 6;
    scan.resume_stage = Stage::letters;
    scan.word_entered = true;
    fields(standard_fields);
    compose(c.entries);
    // Must follow compose(), which also writes the field. The first two cases share an empty
    // sentence and differ only in the field, " " or "".
    show(widget::sentence, c.field);
    std::string log_before = log_text();
    runner_.runs.clear();
    press_at_poll = [](int) { return true; };

    choose_item_on_offer();

    EXPECT_EQ(log_text(), log_before + c.logged);
    // The build decides both the script and whether the sound is shifted around it: right before
    // the script, left after it. An empty field gives the script no argument at all.
    Argv script = {stereo_shift() ? "./playit.sh" : "./doneit.sh"};
    if (c.spoken) script.push_back(*c.spoken);
    if (stereo_shift()) {
      EXPECT_EQ(runner_.runs, (Runs{{"steroshift", "R"}, script, {"steroshift", "L"}}));
    } else {
      EXPECT_EQ(runner_.runs, (Runs{script}));
    }
    EXPECT_FALSE(finished_sentence_next());
    EXPECT_EQ(sentence.current_index, 0);
    // Looks at the whole array, not just the part below current_index, so no old text may remain
    // in a slot beyond it.
    for (const auto& slot : sentence.entries) EXPECT_EQ(slot, "");
    EXPECT_EQ(board_.shown(widget::sentence), "");
    EXPECT_EQ(field_texts(), (Texts{"", "", "", "", ""}));
    EXPECT_EQ(board_.colour(widget::single(4)), Colour::green);
    EXPECT_EQ(scan.group.on_offer, 9u) << "the next group is the first";
    EXPECT_EQ(scan.resume_stage, Stage::groups);
    EXPECT_TRUE(scan.done_chosen);
    // Had the word flag stayed set, it would outrank the done flag and the next stage would be
    // done_erase.
    EXPECT_FALSE(scan.word_entered);
    EXPECT_EQ(scan.stage, Stage::groups);
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, SelectionInEachBuild, every_build(), build_name);

TEST_F(Selection, DoneTracesTheStereoShift) {
  scan.stage = Stage::done_erase;
  compose({"HI"});
  press_at_poll = [](int) { return true; };
  // Capture starts before the choice and is read straight after it, so the output holds the traces
  // of this press.
  testing::internal::CaptureStdout();
  choose_item_on_offer();
  std::string out = testing::internal::GetCapturedStdout();
  std::string right = "Shifted stereo to the right .......................\n";
  std::string left = "Shifted stereo to the left .......................\n";
  // Both texts must be found before their places are compared, since npos would make the order
  // check meaningless.
  ASSERT_NE(out.find(right), std::string::npos) << out;
  ASSERT_NE(out.find(left), std::string::npos) << out;
  EXPECT_LT(out.find(right), out.find(left));
}

TEST_F(Selection, DoneWaitsForOneMorePressWithTheSentenceStillShown) {
  scan.stage = Stage::done_erase;
  fields(standard_fields);
  compose({"I", "WANT", "WATER"});
  // Called for each program run; the poll count is still 0 there, so speaking comes before the
  // first poll of the wait.
  runner_.on_run = [&](const Argv&) { EXPECT_EQ(polls_, 0) << "the sentence is spoken before the wait"; };
  int checked = 0;
  // Runs at each poll of the wait and answers whether the switch is pressed there; polls 1 to 24
  // answer no and the 25th ends the wait.
  press_at_poll = [&](int poll) {
    // Meanwhile the finished sentence stays in view and DONE stays marked.
    EXPECT_EQ(board_.colour(widget::single(4)), Colour::green);
    EXPECT_EQ(board_.shown(widget::sentence), "I WANT WATER ");
    EXPECT_EQ(field_texts(), standard_fields);
    EXPECT_EQ(sentence.current_index, 0) << "the sentence itself is already emptied";
    ++checked;
    return poll == 25;
  };
  choose_item_on_offer();
  // Longer than one dwell (10 polls): the wait has no time limit.
  EXPECT_EQ(polls_, 25);
  // Equal to the poll count, so the checks above were made at each poll and not skipped.
  EXPECT_EQ(checked, 25);
  EXPECT_EQ(board_.shown(widget::sentence), "");
  EXPECT_EQ(field_texts(), (Texts{"", "", "", "", ""}));
}

TEST_F(Selection, DoneWaitSleepsEvenWithAVeryShortDwell) {
  wait_time = 50;  // a dwell of no poll at all
  scan.stage = Stage::done_erase;
  compose({"HI"});
  // The third poll brings the press, so the wait has to go through several sleeps despite the
  // short dwell.
  press_at_poll = [](int poll) { return poll == 3; };

  // Should the wait spin without sleeping, it would never see a press; the
  // guard then reports it and lets the wait end.
  std::mutex m;
  std::condition_variable cv;
  bool finished = false;
  // Allows three seconds. The predicate covers both an early finish, signalled before this thread
  // starts to wait, and a spurious wake-up.
  std::thread guard([&] {
    std::unique_lock<std::mutex> l(m);
    if (!cv.wait_for(l, std::chrono::seconds(3), [&] { return finished; })) {
      ADD_FAILURE() << "the wait after DONE spins instead of sleeping";
      // A longer dwell gives the loop polls again, and the press then lets it end, so the failure
      // is reported instead of hanging the run.
      wait_time = 1000;
      press();
    }
  });
  choose_item_on_offer();
  {
    std::lock_guard<std::mutex> l(m);
    finished = true;
  }
  cv.notify_all();
  // The guard uses m, cv and finished by reference, so it must end before they go out of scope;
  // destroying a thread not yet joined would also terminate the program.
  guard.join();
  EXPECT_EQ(polls_, 3);
  EXPECT_EQ(board_.shown(widget::sentence), "");
}

}  // namespace
