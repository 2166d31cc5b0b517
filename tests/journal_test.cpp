// The timing journal as the board writes it: which line each moment of the
// board gives, the file of the day, and a journal that cannot be written.
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/config/config.h"
#include "engine/journal/clock.h"
#include "engine/journal/format.h"
#include "engine/journal/journal.h"
#include "engine/journal/settings.h"
#include "engine/progress/tally.h"
#include "engine/scanning/scan_model.h"
#include "engine/scanning/selection.h"
#include "engine/scanning/sentence.h"
#include "engine/switch/input.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// 2026-03-04 10:00:00.000 UTC.
constexpr std::int64_t morning_ms = 1772618400000;

// Runs the board's journal on clocks that the tests move by hand. The wall clock gives the stamps
// and the day's file, the steady clock the time from an offer to a press. Tests set the scan and
// sentence state directly, call the journal's functions and read the file back from the tester's
// folder.
class Journal : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Stamps and file names follow local time, so the zone is fixed; elsewhere 10:00 UTC would
    // give another hour and perhaps another day. tzset makes the C library take up the change.
    setenv("TZ", "UTC0", 1);
    tzset();
    journal_days = default_journal_days;
    // The clocks read the fixture's members through this, so a test changes the time by changing
    // wall_ or steady_. They must be taken away again before the fixture is gone.
    set_journal_clock({[this] { return wall_; }, [this] { return steady_; }});
    fs::create_directories(at("users/tester"));
  }
  void TearDown() override {
    // Closing writes a line with its time, so it comes before the clocks are taken away.
    close_journal();
    set_journal_clock({});
    journal_days = default_journal_days;
    EngineTest::TearDown();
  }

  fs::path day_file(const char* name = "2026-03-04.tsv") const { return at(fs::path("users/tester/journal") / name); }
  // Gives the lines without their line feeds. Text after the last line feed is left out, so a line
  // counts only once it has been ended.
  std::vector<std::string> journal_lines(const char* name = "2026-03-04.tsv") const {
    std::vector<std::string> out;
    std::string text = read(day_file(name));
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      out.push_back(text.substr(start, end - start));
    }
    return out;
  }
  // Reads the file of 2026-03-04 whatever wall_ says, and needs at least one line there. Tests
  // that pass midnight name their file instead.
  std::string last_line() const { return journal_lines().back(); }
  // A field of the prediction row chosen (a word, or a sentence after a
  // label that begins with a blank), and its text entered.
  void choose_from_row(const char* selected_char, const char* text) {
    scan.stage = Stage::prediction_row;
    scan.row.go_to(2);
    scan.chosen = letter_offer(selected_char, LetterItem::third);
    // The choice is journalled before its text is entered, as the files expect: a select line,
    // then the length line that the entry gives.
    journal_selection();
    sentence.text_to_add = text;
    enter_into_sentence_box();
  }
  // Journals the choice of DONE, which gives two lines: the selection, then the finished sentence
  // with its counts.
  void choose_done() {
    scan.stage = Stage::done_erase;
    scan.done_erase = DoneEraseItem::done;
    journal_selection();
  }
  // The last line without its time stamp.
  std::string last_event() const { return last_line().substr(13); }

  // Milliseconds since the epoch; adding to it moves the stamps and, past midnight, the day.
  std::int64_t wall_ = morning_ms;
  // Milliseconds from an arbitrary beginning: only differences count. It is apart from wall_, so
  // tests can move one without the other.
  std::int64_t steady_ = 5000;
};

TEST_F(Journal, StartWritesTheHeaderAndTheBoardsSettings) {
  wait_time = 1500;
  spell_mode = 1;
  // Only the first of the ten labels is changed; the start line must show it together with the
  // nine that stay.
  label[0] = "AEI";
  wall_ += 1234;
  start_journal("users/tester");
  EXPECT_EQ(
      journal_lines(),
      (std::vector<std::string>{
          "#kivo-journal\t1",
          "10:00:01.234\tstart\tdesktop\t1500\tspell\tAEI DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0\tspell\t1500\t0",
      }));
  wall_ += 60000;
  close_journal();
  EXPECT_EQ(last_line(), "10:01:01.234\tclose");
  // The journal is closed by now, so this call must leave the file as it was.
  journal_selection();
  EXPECT_EQ(last_line(), "10:01:01.234\tclose") << "nothing is written after the close";
}

TEST_F(Journal, StartRecordsTheDwellTheBoardWaits) {
  // The dwell is waited in whole polls of 100 ms, and the advice is worked
  // out from the journal's figure.
  const std::pair<const char*, const char*> rows[] = {
      {"1", "1000"}, {"1.55", "1500"}, {"1.09", "1000"}, {"2.5", "2500"}, {"0.5", "1000"}, {"9.99", "9900"},
  };
  // A time is cut down to whole polls, not rounded: 1.55 s is 15 polls and gives 1500, 9.99 s is
  // 99 polls and gives 9900. The row of 0.5 gives 1000 although the row before it set 2500, so a
  // time too short does not leave the earlier dwell in force.
  for (const auto& [time, journalled] : rows) {
    SCOPED_TRACE(time);
    // Starts on the same day append to one file. Without the folder's removal the second row would
    // find more than the header and its own start line.
    fs::remove_all(at("users/tester/journal"));
    write("./aac.conf", std::string("time ") + time + "\n");
    ASSERT_EQ(read_conf_file("aac.conf"), conf_ok);
    start_journal("users/tester");
    std::vector<std::string> lines = journal_lines();
    ASSERT_EQ(lines.size(), 2u);
    std::string start = std::string("10:00:00.000\tstart\tdesktop\t") + journalled + "\t";
    EXPECT_EQ(lines[1].substr(0, start.size()), start);
    close_journal();
  }
}

TEST_F(Journal, StartEndsWithTheGroupsCueTheirDwellAndTheRowOfNextWords) {
  // After the switch's settings: the cue, then the groups' dwell as waited,
  // that of `time` when the groups have none of their own; the row of next
  // words after them.
  const std::pair<const char*, const char*> rows[] = {
      {"", "\t0\t0\t0\tspell\t1000\t0"},
      {"cue first", "\t0\t0\t0\tfirst\t1000\t0"},
      {"cue FIRST time 2.5", "\t0\t0\t0\tfirst\t2500\t0"},
      {"time 2.5 time_groups 1.2", "\t0\t0\t0\tspell\t1200\t0"},
      {"time 2 time_groups 1.55", "\t0\t0\t0\tspell\t1500\t0"},
      {"time 1.5 time_groups 0", "\t0\t0\t0\tspell\t1500\t0"},
      {"time 1.5 time_groups 0.5", "\t0\t0\t0\tspell\t1500\t0"},
      {"cue first time_groups 3 rest 2", "\t0\t0\t2\tfirst\t3000\t0"},
      {"rest 3 next 4", "\t0\t0\t3\tspell\t1000\t4"},
      {"next 1", "\t0\t0\t0\tspell\t1000\t1"},
      {"next 9", "\t0\t0\t0\tspell\t1000\t0"},
  };
  for (const auto& [conf, ending] : rows) {
    SCOPED_TRACE(conf);
    fs::remove_all(at("users/tester/journal"));
    // The settings are globals and outlive a row. They are put back so that a row that names no
    // time, cue or row of next words shows the values set here and not those of the row before.
    wait_time = 1000;
    group_settings = {};
    engine_.config().next_words = 0;
    switch_settings = {};
    write("./aac.conf", std::string(conf) + "\n");
    // Some rows hold values that are not taken, such as next 9, which is journalled as 0. What is
    // said about them is kept out of the test's output and not judged here.
    testing::internal::CaptureStderr();
    ASSERT_EQ(read_conf_file("aac.conf"), conf_ok);
    testing::internal::GetCapturedStderr();
    start_journal("users/tester");
    std::vector<std::string> lines = journal_lines();
    ASSERT_EQ(lines.size(), 2u);
    std::string end = ending;
    // Were the line shorter than the ending, the subtraction below would wrap round and substr
    // would throw.
    ASSERT_GE(lines[1].size(), end.size());
    EXPECT_EQ(lines[1].substr(lines[1].size() - end.size()), end);
    close_journal();
  }
}

TEST_F(Journal, APressGivesItsStageItemAndTimeSinceTheOffer) {
  start_journal("users/tester");
  scan.stage = Stage::letters;
  scan.letter = LetterItem::second;
  // Marks the moment from which the press is timed, here 5000 on the steady clock. The press comes
  // at 5250 and the poll at 5350, so 250 shows that the press kept its own time.
  journal_item_offered();
  steady_ += 250;
  press();
  steady_ += 100;
  ASSERT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(last_event(), "press\t2\t1\t250") << "the time is the press's, not the poll's";

  scan.stage = Stage::groups;
  scan.group.on_offer = 9;
  // The press comes while the earlier offer, 350 ms old, is the last one. The new offer is made
  // before the poll, and the press is journalled against it with 0, neither 350 nor a negative
  // time.
  press();
  journal_item_offered();
  ASSERT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(last_event(), "press\t1\t9\t0") << "a press before the offer is late";
}

// One selection and the kind it must be journalled as. iter serves as the position in whichever
// row the stage uses, and is_selected as the item of the last stage, 0 for DONE and 1 for ERASE.
struct KindRow {
  const char* name;
  Stage stage;
  unsigned iter;
  int row_length;
  unsigned is_selected;
  const char* letter_label;
  const char* selected_char;
  const char* kind;
};

TEST_F(Journal, EachSelectionIsRecordedWithItsKind) {
  const KindRow rows[] = {
      {"group", Stage::groups, 3, 7, 0, "", "", "group"},
      {"letter", Stage::letters, 1, 7, 0, "E", "", "letter"},
      {"the label of blanks", Stage::letters, 2, 7, 0, "     ", "", "letter"},
      {"TEMP", Stage::letters, 0, 7, 0, " TEMP", "", "temp"},
      {"UNDO", Stage::letters, 1, 7, 0, "UNDO", "", "undo"},
      {"#", Stage::letters, 2, 7, 0, "#", "", "hash"},
      {"letter-row BACK", Stage::letters, 3, 7, 0, "BACK", "", "back"},
      {"prediction-row BACK", Stage::prediction_row, 7, 7, 0, "", "W", "back"},
      {"field 0", Stage::prefix_kept, 1, 7, 0, "", "W", "field0"},
      {"a predicted word", Stage::prediction_row, 3, 7, 0, "", "W", "word"},
      {"the last word of a short row", Stage::prediction_row, 5, 6, 0, "", "W", "word"},
      {"a recalled sentence", Stage::prediction_row, 2, 7, 0, "", " TEMP", "recalled"},
      {"MORE", Stage::prediction_row, 13, 7, 0, "", "W", "more"},
      {"DONE", Stage::done_erase, 0, 7, 0, "", "", "done"},
      {"ERASE", Stage::done_erase, 0, 7, 1, "", "", "erase"},
  };
  start_journal("users/tester");
  // Every row sets all of the state, also what its stage does not use, so nothing is left over
  // from the row before and the stage must decide what counts.
  for (const KindRow& r : rows) {
    SCOPED_TRACE(r.name);
    scan.stage = r.stage;
    // iter counts the groups from one and on_offer from zero. Adding 9 modulo 10 takes one away
    // without going below zero: 3 becomes 2, and 0 becomes 9.
    scan.group.on_offer = (r.iter + 9) % 10;
    // The mask keeps the item among the four letter fields for rows whose iter is a place in the
    // prediction row: 13 becomes 1 and 7 becomes 3.
    scan.letter = static_cast<LetterItem>(r.iter & 3u);
    scan.row.length = static_cast<unsigned>(r.row_length);
    // The kind depends on the place and the length together: in a row of 7, place 7 is BACK and 13
    // is MORE, while place 5 in a row of 6 is still a word.
    scan.row.go_to(r.iter);
    scan.done_erase = static_cast<DoneEraseItem>(r.is_selected);
    scan.chosen = letter_offer(r.selected_char, LetterItem::third);
    // The special fields of the letter row are known by the label on show, so it must be in place
    // before the selection is journalled. A label of blanks is a plain letter.
    show(widget::single_label(static_cast<int>(r.iter & 3)), r.letter_label);
    journal_selection();
    EXPECT_EQ(last_event(), std::string("select\t") + r.kind);
  }
}

TEST_F(Journal, SentenceLengthsAndTheFinishedSentenceWithoutItsWords) {
  start_journal("users/tester");
  choose_from_row("W", "WATER");
  EXPECT_EQ(last_event(), "length\t1\t5");

  // From here the entries are letters that join: N and O are two entries but one word. The counts
  // go from 1 entry and 5 characters to 3 and 7.
  spell_mode = 1;
  for (const char* letter : {"N", "O"}) {
    sentence.text_to_add = letter;
    enter_into_sentence_box();
  }
  EXPECT_EQ(last_event(), "length\t3\t7");
  // With this set, the same call takes the last entry out instead of adding one: 3 entries and 7
  // characters become 2 and 6. It is cleared afterwards, or the O entered next would erase as
  // well.
  scan.erase_chosen = true;
  enter_into_sentence_box();
  scan.erase_chosen = false;
  EXPECT_EQ(last_event(), "length\t2\t6");
  sentence.text_to_add = "O";
  enter_into_sentence_box();

  choose_done();
  std::vector<std::string> lines = journal_lines();
  // The line before the last is looked at next, so two lines must be there.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].substr(13), "select\tdone");
  EXPECT_EQ(lines.back().substr(13), "sentence\t3\t2\t7\t1\tcomposed")
      << "WATER from the predictions, NO spelt: two words, seven characters";
  // The journal holds counts and kinds only; the text of the sentence must not appear in it.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("WATER"), std::string::npos) << line;
  }

  // An emptied sentence in the last stage means that the board waits to go on. The press is then
  // journalled as item 2, apart from DONE at 0 and ERASE at 1.
  sentence.current_index = 0;
  press();
  ASSERT_EQ(check_for_user_input(), 1);
  EXPECT_EQ(last_event(), "press\t4\t2\t0") << "the press that goes on after the sentence";
}

// The refused entry and the sign that the sentence is full, which the field
// shows, are neither counted nor written.
TEST_F(Journal, AFullSentenceIsCountedAsItIs) {
  start_journal("users/tester");
  spell_mode = 1;
  // One-letter entries bring entries and characters to the limit together, 30 and 30, so a refused
  // entry that was counted would show in either number.
  for (std::size_t i = 0; i < max_entries; ++i) {
    sentence.text_to_add = "A";
    enter_into_sentence_box();
  }
  std::string before = last_event();
  ASSERT_EQ(before, "length\t30\t30");
  sentence.text_to_add = "B";
  enter_into_sentence_box();
  ASSERT_TRUE(engine_.shown().sentence_full());
  EXPECT_EQ(last_event(), before);
  for (const std::string& line : journal_lines()) {
    EXPECT_EQ(line.find("FULL"), std::string::npos) << line;
  }
}

TEST_F(Journal, ARecalledSentenceIsMarkedSo) {
  start_journal("users/tester");
  // The whole sentence is one entry. Its three words have 1, 4 and 5 letters, which makes 10
  // characters without the blanks, and none of them counts as coming from the predictions.
  choose_from_row(" TEMP", "I WANT WATER");
  choose_done();
  EXPECT_EQ(last_event(), "sentence\t1\t3\t10\t0\trecalled");
}

TEST_F(Journal, RestAndWake) {
  start_journal("users/tester");
  journal_rest();
  EXPECT_EQ(last_event(), "rest");
  // Only the wall clock moves: the length of a rest is the distance between the two stamps.
  wall_ += 2000;
  journal_wake();
  EXPECT_EQ(last_line(), "10:00:02.000\twake");
}

TEST_F(Journal, ANewDayGoesIntoANewFile) {
  start_journal("users/tester");
  // Fourteen hours after 10:00 is exactly midnight, which already belongs to the new day. The
  // closing line opens that day's file with a header of its own, and the first file keeps just its
  // header and start.
  wall_ += 14 * 3600 * 1000;
  close_journal();
  EXPECT_EQ(journal_lines("2026-03-05.tsv"), (std::vector<std::string>{"#kivo-journal\t1", "00:00:00.000\tclose"}));
  EXPECT_EQ(journal_lines().size(), 2u);
}

// A sentence begun at 23:59:30 and finished at 00:00:40 is the first day's,
// whole, with its true duration; the second day has the presses after it and
// none of the sentence.
TEST_F(Journal, ASentenceAcrossMidnightStaysInTheDayItWasBegun) {
  using namespace std::chrono_literals;
  constexpr std::int64_t second_ms = 1000, first_midnight_ms = morning_ms + 14 * 3600 * second_ms;
  // The start is at 23:59:00, half a minute before the sentence, so that the scanning time and the
  // composing time tallied below differ.
  wall_ = first_midnight_ms - 60 * second_ms;
  start_journal("users/tester");
  wall_ = first_midnight_ms - 30 * second_ms;
  choose_from_row("W", "WATER");
  wall_ = first_midnight_ms + 10 * second_ms;
  choose_from_row("W", "NOW");
  wall_ = first_midnight_ms + 40 * second_ms;
  choose_done();
  wall_ = first_midnight_ms + 45 * second_ms;
  // The sentence is finished and emptied, so nothing holds the journal to the old day any longer,
  // and this press is the first line of the new file.
  sentence.current_index = 0;
  press();
  ASSERT_EQ(check_for_user_input(), 1);
  wall_ = first_midnight_ms + 50 * second_ms;
  choose_from_row("W", "YES");
  wall_ = first_midnight_ms + 60 * second_ms;
  close_journal();

  std::vector<std::string> first = journal_lines("2026-03-04.tsv");
  // Header, start, two lines for WATER, the midnight mark, two lines for NOW, then DONE and the
  // sentence make nine. The count is asserted because single lines are picked out by index below.
  ASSERT_EQ(first.size(), 9u);
  EXPECT_EQ(first[4], "00:00:10.000\tmidnight\t1") << "the turn of the day is marked before its first line";
  EXPECT_EQ(first[5], "00:00:10.000\tselect\tword");
  EXPECT_EQ(first[8], "00:00:40.000\tsentence\t2\t2\t8\t2\tcomposed");
  for (const std::string& line : first) {
    // After the mark the stamps begin again from 00:00:00 and do not run on past 24 hours. The
    // mark is what tells a reader that a day has passed.
    EXPECT_TRUE(line[0] == '#' || parse_journal_time(line.substr(0, 12))) << "every stamp a time of day: " << line;
  }
  EXPECT_EQ(journal_lines("2026-03-05.tsv"),
            (std::vector<std::string>{"#kivo-journal\t1", "00:00:45.000\tpress\t4\t2\t0", "00:00:50.000\tselect\tword",
                                      "00:00:50.000\tlength\t1\t3", "00:01:00.000\tclose"}));

  // The tally reads each file alone, so the first must hold all it takes to measure across
  // midnight: 30 s before it and 40 s after it for the sentence. The second runs from 00:00:45 to
  // 00:01:00, which is 15 s.
  auto day_one = tally_journal(read(day_file("2026-03-04.tsv")), 2026y / 3 / 4);
  auto day_two = tally_journal(read(day_file("2026-03-05.tsv")), 2026y / 3 / 5);
  ASSERT_TRUE(day_one && day_two);
  EXPECT_EQ(day_one->sentences, 1);
  EXPECT_EQ(day_one->words, 2);
  EXPECT_EQ(day_one->composing_ms, 70 * second_ms) << "from 23:59:30 to 00:00:40";
  EXPECT_EQ(day_one->scanning_ms, 100 * second_ms) << "from the start to the sentence's end";
  EXPECT_EQ(day_two->sentences, 0);
  EXPECT_EQ(day_two->words, 0);
  EXPECT_EQ(day_two->composing_ms, 0);
  EXPECT_EQ(day_two->presses, 1);
  EXPECT_EQ(day_two->selections, 1);
  EXPECT_EQ(day_two->scanning_ms, 15 * second_ms);
}

// A sentence emptied after midnight is given up: the next one is begun in
// the new day.
TEST_F(Journal, ASentenceEmptiedAfterMidnightLetsTheNewDayBegin) {
  constexpr std::int64_t first_midnight_ms = morning_ms + 14 * 3600 * 1000;
  wall_ = first_midnight_ms - 30000;
  start_journal("users/tester");
  choose_from_row("W", "WATER");
  // The sentence was begun at 23:59:30, so its erasure at 00:00:10 is still written to the first
  // day. The length of nought then ends that hold.
  wall_ = first_midnight_ms + 10000;
  scan.stage = Stage::done_erase;
  scan.done_erase = DoneEraseItem::erase;
  journal_selection();
  scan.erase_chosen = true;
  enter_into_sentence_box();
  scan.erase_chosen = false;
  EXPECT_EQ(journal_lines("2026-03-04.tsv").back(), "00:00:10.000\tlength\t0\t0");
  wall_ = first_midnight_ms + 20000;
  // Already the select line of the new sentence goes to the new file, ahead of the length line
  // that its text gives.
  choose_from_row("W", "NOW");
  EXPECT_EQ(journal_lines("2026-03-05.tsv"),
            (std::vector<std::string>{"#kivo-journal\t1", "00:00:20.000\tselect\tword", "00:00:20.000\tlength\t1\t3"}));
}

TEST_F(Journal, AnotherStartTheSameDayAppends) {
  start_journal("users/tester");
  close_journal();
  start_journal("users/tester");
  std::vector<std::string> lines = journal_lines();
  // Header, start, close and the second start: the header is not written again to a file that has
  // one.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].substr(13, 5), "start");
}

// 30 days of use after 2026-02-01: the days more than 30 days old go.
TEST_F(Journal, OldFilesGoAtTheStartAndOthersStay) {
  journal_days = 30;
  fs::create_directories(at("users/tester/journal"));
  for (const char* name : {"2026-02-02.tsv", "2026-02-01.tsv", "2025-01-01.tsv", "notes.txt", "2025-01-01.txt"}) {
    write(fs::path("users/tester/journal") / name, "x\n");
  }
  using namespace std::chrono;
  // These 29 days and 2026-02-02 make 30 days of journal after 2026-02-01. Without them that day
  // would stay, since age by the clock alone does not remove a file.
  for (sys_days day = 2026y / 2 / 3; day <= sys_days(2026y / 3 / 3); day += days(1)) {
    write(day_file(journal_file_name(year_month_day(day)).c_str()), "x\n");
  }
  start_journal("users/tester");
  // February has 28 days here, so 2026-02-02 is 26 + 4 = 30 days before the start, just within the
  // limit, and the day before it is 31.
  EXPECT_TRUE(fs::exists(day_file("2026-02-02.tsv"))) << "30 days old";
  EXPECT_FALSE(fs::exists(day_file("2026-02-01.tsv")));
  EXPECT_FALSE(fs::exists(day_file("2025-01-01.tsv")));
  // Only a date with the ending .tsv is a day's file. Neither another name nor a date with another
  // ending is touched, however old.
  EXPECT_TRUE(fs::exists(day_file("notes.txt")));
  EXPECT_TRUE(fs::exists(day_file("2025-01-01.txt")));
}

// The clock is no proof of the date: a flat clock battery, or a date set
// wrong once. A day goes only once it is old by the clock and as many days
// of journal came after it, so no clock, however wrong and for however many
// starts, takes the history; a clock earlier than the newest day is said.
struct WrongClockRow {
  const char* what;
  std::int64_t wall_ms;
  int days_written_under_it;  // starts on following days before this one
  bool then_the_right_date;
  bool clock_said;
};

TEST_F(Journal, AWrongClockNeverTakesTheHistory) {
  constexpr std::int64_t day_ms = 86400000;
  const WrongClockRow rows[] = {
      {"five years ahead", morning_ms + 5 * 365 * day_ms, 0, false, false},
      {"five years ahead for ten days", morning_ms + 5 * 365 * day_ms, 10, false, false},
      {"twenty years behind", morning_ms - 20 * 365 * day_ms, 0, false, true},
      {"twenty years behind for ten days", morning_ms - 20 * 365 * day_ms, 10, false, true},
      {"ten days five years ahead, then the right date", morning_ms + 5 * 365 * day_ms, 10, true, true},
  };
  const std::vector<const char*> history = {"2026-03-03.tsv", "2026-02-01.tsv", "2025-06-01.tsv", "2024-01-01.tsv"};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(at("users/tester/journal"));
    fs::create_directories(at("users/tester/journal"));
    // Even by the right date 2024-01-01 is more than 400 days old. It stays in every row because
    // far fewer than 400 days of journal follow it.
    journal_days = 400;
    for (const char* name : history) write(day_file(name), "x\n");
    wall_ = row.wall_ms;
    // Each round leaves a day's file under the wrong date and moves on a day. What these starts
    // say is thrown away; only the last start is judged.
    for (int day = 0; day < row.days_written_under_it; ++day) {
      testing::internal::CaptureStderr();
      start_journal("users/tester");
      close_journal();
      testing::internal::GetCapturedStderr();
      wall_ += day_ms;
    }
    // The files dated five years ahead are now the newest, so the right date is the one that looks
    // early and is questioned.
    if (row.then_the_right_date) wall_ = morning_ms;
    testing::internal::CaptureStderr();
    start_journal("users/tester");
    close_journal();
    std::string said = testing::internal::GetCapturedStderr();
    for (const char* name : history) EXPECT_TRUE(fs::exists(day_file(name))) << name;
    EXPECT_EQ(said.find("is the date set right?") != std::string::npos, row.clock_said) << said;
    // The first and the last place found are equal when there is one message, and also when there
    // is none, as in the rows where the clock is not questioned.
    EXPECT_EQ(said.find("kivo:"), said.rfind("kivo:")) << "said once: " << said;
  }
}

TEST_F(Journal, NoughtDaysTurnsTheJournalOff) {
  journal_days = 0;
  start_journal("users/tester");
  journal_selection();
  close_journal();
  // The folder itself must not appear, so the start has to stop before it creates anything.
  EXPECT_FALSE(fs::exists(at("users/tester/journal")));
}

TEST_F(Journal, AJournalThatCannotBeWrittenIsSaidOnceAndTheBoardGoesOn) {
  // A plain file stands at the folder's path, so neither the folder nor a file in it can be made.
  write("users/tester/journal", "a file where the folder should be\n");
  testing::internal::CaptureStderr();
  start_journal("users/tester");
  journal_selection();
  press();
  // The press must still reach the board although its line cannot be written.
  EXPECT_EQ(check_for_user_input(), 1);
  close_journal();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("kivo: cannot write the journal users/tester/journal/2026-03-04.tsv"), std::string::npos) << said;
  // Start, selection, press and close each had something to write, yet the loss is reported a
  // single time.
  EXPECT_EQ(said.find("kivo:"), said.rfind("kivo:")) << "said once: " << said;
}

// Today's journal file as a link to a file elsewhere: nothing is written
// through it, the link stays as it is and the loss is said once.
TEST_F(Journal, ALinkInPlaceOfTheDaysFileIsNotWrittenThrough) {
  fs::create_directories(at("users/tester/journal"));
  fs::path outside = workdir_ / "outside.txt";
  write(outside, "the person's own file\n");
  fs::create_symlink(outside, day_file());
  testing::internal::CaptureStderr();
  start_journal("users/tester");
  journal_selection();
  close_journal();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read(outside), "the person's own file\n");
  // Writing a new file over the link would also leave the outside file unchanged, so the link
  // itself is checked as well.
  EXPECT_TRUE(fs::is_symlink(day_file()));
  EXPECT_NE(said.find("kivo: cannot write the journal users/tester/journal/2026-03-04.tsv (a symbolic link"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("kivo:"), said.rfind("kivo:")) << "said once: " << said;
}

// A value as it stands in the configuration, the days it must give and whether a message is
// expected.
struct DaysRow {
  const char* value;
  int days;
  bool said;
};

TEST_F(Journal, JournalDaysInTheConfiguration) {
  const DaysRow rows[] = {
      {"30", 30, false}, {"0", 0, false},    {"400", 400, false}, {"abc", 400, true},
      {"-1", 400, true}, {"1.5", 400, true}, {"12x", 400, true},  {"99999999999", 400, true},
  };
  for (const DaysRow& r : rows) {
    SCOPED_TRACE(r.value);
    // No row expects 7, so each result comes from the reading. A refused value gives 400 and does
    // not leave the earlier setting in force.
    journal_days = 7;
    // The value stands between other keys, which shows that a bad one neither stops the reading
    // nor swallows the key after it. "12x" and "1.5" are refused whole, not read as 12 and 1, and
    // a number too large for an int is refused too.
    write("./aac.conf", std::string("label1 XYZ journal_days ") + r.value + " mode spell time 2\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_conf_file("aac.conf"), conf_ok);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(journal_days, r.days);
    EXPECT_EQ(!said.empty(), r.said) << said;
    EXPECT_EQ(label[0], "XYZ");
    EXPECT_EQ(spell_mode, 1);
    EXPECT_EQ(wait_time, 2000) << "the keys after it are read";
    // Put back so that the next row's 1 can only come from its own mode key.
    spell_mode = 0;
  }
}

}  // namespace
