// The prediction query on a real working directory: the log folder, the word
// lists and the scratch files, with the real text utilities doing the work.
#include <filesystem>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/scan_model.h"

namespace fs = std::filesystem;

namespace {

// Each test lays down log lines, a personal dictionary and word lists, runs a query through the
// same steps as a chosen label, then checks the count, the scratch files and the fetched entries.
// query() has to come before fetch(), because a fetch takes its entry by position from the list
// the last query left. The prefix state in scan, the globals no_of_results and query_string and
// the log stream fp are shared with the engine, so tests set or check them directly. Later
// fixtures reuse these helpers with parameters for digits, blank labels, special characters and
// unwritable files.
class PredictionQuery : public EngineTest {
 protected:
  void word_list(const std::string& lines) const { write(workdir_ / "dict" / "A2Zwordslist.txt", lines); }
  void number_list(const std::string& lines) const { write(workdir_ / "dict" / "temp.txt", lines); }
  void personal_dictionary(const std::string& lines) const { write(log_dir() / "dict.txt", lines); }
  // The blank before the newline is part of a word line. Repeating the line is how a test raises a
  // word's count, and so its rank.
  void log_word(const std::string& text, int times = 1) {
    for (int i = 0; i < times; ++i) write_log_line("W %s \n", text);
  }
  std::string scratch(const std::string& name) const { return read(workdir_ / name); }

  // Runs the query as the prediction row does, for the label `q` just
  // chosen; `q` becomes the prefix that was asked for.
  int query(std::string& q) {
    // The label may come back changed: with "hel" kept and extending on, "l" returns as "hell",
    // and a label that starts with a blank returns as a single blank.
    scan.chosen = letter_offer(q, LetterItem::third);
    q = take_query_prefix(scan);
    return init_query(q);
  }
  // For tests that don't need the resulting prefix. A literal such as "ab" lands here because it
  // cannot bind to the non-const reference above; a std::string variable takes the other overload
  // and is rewritten.
  int query(const std::string& text) {
    std::string q = text;
    return query(q);
  }
  // Positions start at 1; one past the end of the list gives an empty string.
  std::string fetch(int pos) { return run_query(pos); }

  // Today's file holds three word lines for abc and one for abd, the personal
  // dictionary each of them once; the list holds ab words in no order.
  void worked_example() {
    // abc outranks abd with or without the dictionary's lines: 3 to 1 from the log alone, 4 to 2
    // with them.
    log_word("abc", 3);
    log_word("abd");
    personal_dictionary("W abc \nW abd \n");
    // b, ac and zab must not match: the prefix has to stand whole at the start of a word. The word
    // ab, equal to the prefix, does match.
    word_list("abz\nabc\nb\nab\nabe\nac\nabd\nzab\n");
  }
};

TEST_F(PredictionQuery, RanksTheUsersWordsByCountThenAddsTheListsWordsInOrder) {
  worked_example();
  // Two words of the user's own plus ab, abe and abz from the list; abc and abd are listed too but
  // count once.
  EXPECT_EQ(query("ab"), 5);
  EXPECT_EQ(no_of_results, 5);
  EXPECT_EQ(query_string, "ab");
  EXPECT_EQ(scratch("res.txt"), "abc\nabd\nab\nabe\nabz\n");
  std::vector<std::string> fetched;
  for (int pos = 1; pos <= 5; ++pos) fetched.push_back(fetch(pos));
  EXPECT_EQ(fetched, (std::vector<std::string>{"abc", "abd", "ab", "abe", "abz"}));
  EXPECT_EQ(fetch(6), "");
}

TEST_F(PredictionQuery, ScratchFilesHoldWhatTheUtilitiesWrite) {
  worked_example();
  query("ab");
  // The stages build on each other: res1.txt has the user's words by rank, let.txt the matches in
  // the list's own order, res2.txt the first followed by the second. res.txt then has the repeats
  // gone and the added list words sorted, and resNo.txt its number of lines.
  EXPECT_EQ(scratch("res1.txt"), "abc\nabd\n");
  EXPECT_EQ(scratch("let.txt"), "abz\nabc\nab\nabe\nabd\n");
  EXPECT_EQ(scratch("res2.txt"), "abc\nabd\nabz\nabc\nab\nabe\nabd\n");
  EXPECT_EQ(scratch("res.txt"), "abc\nabd\nab\nabe\nabz\n");
  EXPECT_EQ(scratch("resNo.txt"), "5\n");
  EXPECT_EQ(fetch(4), "abe");
  EXPECT_EQ(scratch("resultAt.txt"), "abe\n");
}

TEST_F(PredictionQuery, EqualCountsComeInDescendingOrder) {
  log_word("aba", 2);
  log_word("abz", 2);
  log_word("abm", 1);
  log_word("abq", 2);
  // Count comes before spelling: abz, abq and aba have 2 each and run backwards through the
  // alphabet, while abm with 1 comes last although it sorts between aba and abq.
  EXPECT_EQ(query("ab"), 4);
  EXPECT_EQ(scratch("res.txt"), "abz\nabq\naba\nabm\n");
}

TEST_F(PredictionQuery, ListWordsTheUserWroteAreNotAddedAndAWordListedTwiceIsAddedOnce) {
  log_word("abc");
  word_list("abc\nabx\naby\nabx\n");
  EXPECT_EQ(query("ab"), 3);
  EXPECT_EQ(scratch("res.txt"), "abc\nabx\naby\n");
}

struct DigitCase {
  const char* query;
  const char* res;
};

// Test listings show a case by its query or name, not by its bytes.
void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.query; }

// The test framework accepts only plain characters in a case name, so the digit gets a word in
// front, as in Query1.
std::string query_name(const ::testing::TestParamInfo<DigitCase>& info) {
  return std::string("Query") + info.param.query;
}

class PredictionQueryDigits : public PredictionQuery, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(PredictionQueryDigits, TakeTheirWordsFromTheListForTheirFirstCharacter) {
  // Each file also holds entries for digits it must not serve: 4TH here and 1A, 2B and 3C in the
  // word list. Prefixes 1 to 3 draw on this file, 4 on the word list.
  number_list("1-DAY\n2-DAYS\n2ND\n3RD\n4TH\n");
  word_list("1A\n2B\n3C\n4U\n4EVER\n");
  query(GetParam().query);
  EXPECT_EQ(scratch("res.txt"), GetParam().res);
}

INSTANTIATE_TEST_SUITE_P(ByFirstCharacter, PredictionQueryDigits,
                         ::testing::Values(DigitCase{"1", "1-DAY\n"}, DigitCase{"2", "2-DAYS\n2ND\n"},
                                           DigitCase{"3", "3RD\n"}, DigitCase{"4", "4EVER\n4U\n"}),
                         query_name);

class PredictionQuerySentences : public PredictionQuery, public ::testing::WithParamInterface<std::string> {};

// Blanks cannot appear in a case name, so names are looked up by index. The table needs one entry
// for each instantiated value, in the same order.
std::string blank_prefix_name(const ::testing::TestParamInfo<std::string>& info) {
  static const char* const names[] = {"Blank", "BlankAndLetter", "TempLabel", "LabelOfBlanks"};
  return names[info.index];
}

TEST_P(PredictionQuerySentences, ListEverySentenceOfBothFormsThenEveryOtherListLine) {
  write_log_line("D  %s\n", "I-WANT-WATER");
  write_log_line("D  %s\n", "I-WANT-WATER");
  write_log_line("D  %s \n", "I-WANT-WATER");
  write_log_line("D  %s\n", "GO-HOME");
  // A word line, not a sentence line: it must stay out of the list that a blank prefix gives.
  log_word("I-WANT");
  word_list("GO-HOME\nAPPLE\nZOO\n");
  // Left over from earlier spelling; the blank label has to clear it.
  scan.kept_prefix = "HEL";

  std::string q = GetParam();
  // Three sentence entries plus APPLE and ZOO; GO-HOME in the word list is already there as a
  // sentence.
  EXPECT_EQ(query(q), 5);
  EXPECT_EQ(q, " ");
  EXPECT_EQ(query_string, " ");
  EXPECT_EQ(scan.kept_prefix, "");
  // Each line form has its own count: 2, then the two lines counted once in
  // descending order.
  EXPECT_EQ(scratch("res.txt"), "I-WANT-WATER\nI-WANT-WATER\nGO-HOME\nAPPLE\nZOO\n");
  EXPECT_EQ(scratch("resNo.txt"), "5\n");
  // The scratch file keeps the hyphens; a fetch turns them into blanks.
  EXPECT_EQ(fetch(1), "I WANT WATER");
  EXPECT_EQ(fetch(3), "GO HOME");
  EXPECT_EQ(fetch(5), "ZOO");
  EXPECT_EQ(fetch(6), "");
}

INSTANTIATE_TEST_SUITE_P(BlankPrefixes, PredictionQuerySentences,
                         ::testing::Values(std::string(" "), std::string(" X"), std::string(" TEMP"),
                                           std::string("     ")),
                         blank_prefix_name);

TEST_F(PredictionQuery, LineWithoutAWordGivesAnEmptyEntry) {
  // A recalled sentence that was empty is logged as "D   " and ranks as an
  // empty line.
  write_log_line("D  %s\n", "GO-HOME");
  write_log_line("D  %s\n", "GO-HOME");
  write_log_line("D  %s \n", "");
  // The empty sentence counts as a result of its own, ranked after GO-HOME with 1 against 2.
  EXPECT_EQ(query(" "), 2);
  EXPECT_EQ(scratch("res.txt"), "GO-HOME\n\n");
  EXPECT_EQ(fetch(2), "");
  EXPECT_EQ(scratch("resultAt.txt"), "\n");
}

TEST_F(PredictionQuery, KeptPrefixIsExtendedByTheNewLetter) {
  word_list("help\nhello\nhell\nhellish\nhe\n");
  scan.extending_prefix = true;
  scan.kept_prefix = "hel";
  std::string q = "l";
  // hell, hello and hellish start with the extended prefix; help and he do not.
  EXPECT_EQ(query(q), 3);
  EXPECT_EQ(q, "hell");
  EXPECT_EQ(scan.kept_prefix, "hell");
  EXPECT_EQ(query_string, "hell");
  EXPECT_EQ(scratch("res.txt"), "hell\nhellish\nhello\n");
}

TEST_F(PredictionQuery, LetterThatWouldMakeThePrefixLongerThan29IsRefused) {
  const std::string p28(28, 'a'), p29(29, 'a');
  // Both words are 30 characters long, and each is reachable through just one of the two
  // 29-character prefixes tested below.
  word_list(p28 + "bz\n" + p29 + "c\n");
  scan.extending_prefix = true;

  scan.kept_prefix = p28;
  std::string q = "b";
  // 28 kept characters plus one make 29, the longest prefix accepted.
  EXPECT_EQ(query(q), 1);
  EXPECT_EQ(q, p28 + "b");
  EXPECT_EQ(scan.kept_prefix, p28 + "b");
  EXPECT_EQ(scratch("res.txt"), p28 + "bz\n");

  // Refused, and refused again: the prefix and the query stay at 29.
  for (int attempt = 0; attempt < 2; ++attempt) {
    scan.kept_prefix = p29;
    q = "b";
    // Accepting the b would give a 30-character prefix that matches nothing, so a count of 1 shows
    // the query ran with the old prefix.
    EXPECT_EQ(query(q), 1);
    EXPECT_EQ(q, p29);
    EXPECT_EQ(scan.kept_prefix, p29);
    EXPECT_EQ(query_string, p29);
    EXPECT_EQ(scratch("res.txt"), p29 + "c\n");
  }
}

// match begins with the query character for character; decoy does not. For Dot, the decoy ABC is
// what the pattern "A." would let in.
struct LiteralCase {
  const char* name;
  const char* query;
  const char* match;
  const char* decoy;
};

void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.name; }

class PredictionQueryLiteral : public PredictionQuery, public ::testing::WithParamInterface<LiteralCase> {};

TEST_P(PredictionQueryLiteral, RegularExpressionCharactersMatchThemselves) {
  const LiteralCase& c = GetParam();
  // The added 1 keeps the logged word different from the listed one. Otherwise the two would merge
  // into one entry and the test could not tell whether both sources match literally.
  log_word(std::string(c.match) + "1");
  log_word(std::string(c.decoy) + "1");
  word_list(std::string(c.match) + "\n" + c.decoy + "\n");
  EXPECT_EQ(query(c.query), 2);
  EXPECT_EQ(scratch("res.txt"), std::string(c.match) + "1\n" + c.match + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Characters, PredictionQueryLiteral,
    ::testing::Values(LiteralCase{"Dot", "A.", "A.C", "ABC"}, LiteralCase{"Star", "A*", "A*C", "AAC"},
                      LiteralCase{"OpenBracket", "A[", "A[C", "ABC"}, LiteralCase{"Backslash", "A\\", "A\\C", "ABC"},
                      LiteralCase{"CloseBracket", "A]", "A]C", "ABC"}, LiteralCase{"Dollar", "A$", "A$C", "A"},
                      LiteralCase{"Caret", "A^", "A^C", "ABC"}, LiteralCase{"LeadingDot", ".", ".X", "AX"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PredictionQuery, MissingWordListLeavesOnlyTheUsersTexts) {
  log_word("abc");
  log_word("abd", 2);
  EXPECT_EQ(query("ab"), 2);
  EXPECT_EQ(scratch("res.txt"), "abd\nabc\n");
  EXPECT_EQ(scratch("let.txt"), "");
}

// Without the word list only the person's own words are offered: the carer
// must be able to find out why, once, not at every letter.
TEST_F(PredictionQuery, AMissingWordListIsSaidOnce) {
  word_list("abc\n");
  // Capturing starts before the first query, so a message given while the list is still readable
  // would fail the test too.
  testing::internal::CaptureStderr();
  query("ab");
  fs::remove(workdir_ / "dict" / "A2Zwordslist.txt");
  query("ab");
  query("abc");
  query("b");
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "kivo: cannot read the word list dict/A2Zwordslist.txt (No such file or directory); only the words this "
            "person wrote before are offered\n");
}

TEST_F(PredictionQuery, NoMatchAnywhereGivesAnEmptyList) {
  log_word("abc");
  word_list("abc\nxyz\n");
  // A list from before that the query must not leave behind.
  ASSERT_GT(query("a"), 0);
  EXPECT_EQ(query("q"), 0);
  EXPECT_EQ(no_of_results, 0);
  // The earlier list is replaced by an empty file, not deleted.
  EXPECT_TRUE(fs::exists(at("res.txt")));
  EXPECT_EQ(scratch("res.txt"), "");
  EXPECT_EQ(scratch("resNo.txt"), "0\n");
  EXPECT_EQ(fetch(1), "");
}

TEST_F(PredictionQuery, LogLinesWrittenAfterANulStillCount) {
  // A log file damaged by a power cut can hold NUL bytes; grep would then
  // take it for binary and print none of its lines.
  std::string damaged = "W abc \n" + std::string(3, '\0') + "\nW abc \n";
  write(log_dir() / "yesterday", damaged);
  log_word("abd");
  // The order proves that the line after the NULs counts: abc has 2 against 1. Were it lost, both
  // would have 1 and the descending order would put abd first.
  EXPECT_EQ(query("ab"), 2);
  EXPECT_EQ(scratch("res.txt"), "abc\nabd\n");
}

// Checks the log stream at each start of the outside programs.
class StreamCheckingRunner final : public ProcessRunner {
 public:
  explicit StreamCheckingRunner(const UsageLogFile& log) : log_(log) {}
  int run(const Argv& argv, Limit limit, const RunPlace& place) override {
    return spawning_runner().run(argv, limit, place);
  }
  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override {
    ++calls;
    // Looked at before handing on, so it records the stream's state just as the programs are about
    // to start.
    if (log_.stream() != nullptr) ++with_stream_open;
    return spawning_runner().run_pipelines(pipelines, limit, place);
  }
  int calls = 0;
  int with_stream_open = 0;

 private:
  const UsageLogFile& log_;
};

TEST_F(PredictionQuery, LogStreamIsClosedAroundTheProgramsAndReopenedAfter) {
  StreamCheckingRunner checking(engine_.usage_log());
  set_processes(&checking);
  log_word("abq");
  word_list("abc\n");
  EXPECT_EQ(query("ab"), 2);
  // Without at least one call the zero expected next would prove nothing.
  EXPECT_GT(checking.calls, 0);
  EXPECT_EQ(checking.with_stream_open, 0);
  EXPECT_EQ(scratch("res.txt"), "abq\nabc\n");

  ASSERT_NE(fp, nullptr);
  log_word("abr");
  // Both lines are there, so reopening continues the file instead of starting it afresh.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"W abq ", "W abr "}));
  // checking is local to this test, so the fixture's own runner goes back before it is destroyed.
  set_processes(&runner_);
}

class PredictionQueryUnwritable : public PredictionQuery, public ::testing::WithParamInterface<std::string> {};

TEST_P(PredictionQueryUnwritable, ScratchFileThatCannotBeWrittenGivesNoResults) {
  log_word("abc", 2);
  word_list("abd\n");
  // A directory under the scratch file's name makes opening it for writing fail, whatever the
  // user's permissions.
  fs::create_directory(at(GetParam()));
  EXPECT_EQ(query("ab"), 0);
  EXPECT_EQ(no_of_results, 0);
  EXPECT_EQ(fetch(1), "");
  // The log must be open again after a failed query as well, and still take new lines.
  ASSERT_NE(fp, nullptr);
  log_word("abe");
  EXPECT_EQ(log_lines().back(), "W abe ");
}

INSTANTIATE_TEST_SUITE_P(ScratchFiles, PredictionQueryUnwritable,
                         ::testing::Values(std::string("res1.txt"), std::string("let.txt"), std::string("res.txt"),
                                           std::string("res2.txt"), std::string("resNo.txt")),
                         [](const auto& info) {
                           // A dot is not allowed in a case name, so res1.txt becomes res1.
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST_F(PredictionQuery, FetchWhoseLineCannotBeWrittenGivesNoWord) {
  word_list("abc\nabd\n");
  EXPECT_EQ(query("ab"), 2);
  // Made only after the query, so the list is whole and just the fetch fails, although entry 2
  // exists.
  fs::create_directory(at("resultAt.txt"));
  EXPECT_EQ(fetch(2), "");
}

TEST_F(PredictionQuery, CleanQueryForgetsTheList) {
  word_list("abc\n");
  query("ab");
  clean_query();
  EXPECT_EQ(no_of_results, 0);
  EXPECT_EQ(query_string, "");
  EXPECT_EQ(fetch(1), "");
}

}  // namespace
