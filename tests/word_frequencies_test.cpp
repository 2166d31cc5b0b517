// The general word list's frequencies: the row offers the list's words most
// frequent first, after the person's own, and without the file exactly as the
// list alone gives them.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

#include "engine/prediction/word_frequencies.h"
#include "engine/scanning/scan_model.h"

namespace fs = std::filesystem;

namespace {

// Checks the ordering of a word list by counts from a file, first on plain strings and then
// through the prediction's own files. The parameterised cases write a count file, load it as a
// table and sort a list with it. The file tests ask one WordFrequencies object repeatedly while
// the file appears or changes. The fixture at the end fills log, list and counts, runs a query and
// compares the files it leaves behind.
struct OrderCase {
  const char* name;
  const char* lines;
  const char* frequencies;  // "WORD COUNT" lines
  const char* ordered;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class MostFrequentFirst : public testing::TestWithParam<OrderCase> {};

// The inner block closes the stream, so the text is on disk before it is read. The table is
// returned as a copy because the object that handed out the pointer ends here; no table becomes an
// empty one.
FrequencyTable table_of(const std::string& text, const std::string& path) {
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  WordFrequencies frequencies;
  const FrequencyTable* table = frequencies.of_file(path);
  return table ? *table : FrequencyTable{};
}

TEST_P(MostFrequentFirst, OrdersByCountKeepingTheGivenOrderOfTies) {
  const OrderCase& c = GetParam();
  std::string path = testing::TempDir() + "/frequencies-" + c.name;
  EXPECT_EQ(most_frequent_first(c.lines, table_of(c.frequencies, path)), c.ordered);
  fs::remove(path);
}

// In the malformed case only AD 2 counts: x is no number, -3 is negative, and a space after AE 7
// or before AB 9 spoils those lines. So AD leads and the others keep their order.
const OrderCase order_cases[] = {
    {"ByCount", "IAGO\nICE\nI\n", "I 2000\nIAGO 35\nICE 4057\n", "ICE\nI\nIAGO\n"},
    {"TiesKeepTheirOrder", "ABZ\nABC\nABD\n", "ABC 5\nABD 5\nABZ 5\n", "ABZ\nABC\nABD\n"},
    {"UnlistedWordsComeLastInTheirOrder", "ABZ\nABA\nABC\n", "ABC 1\n", "ABC\nABZ\nABA\n"},
    {"MalformedLinesArePassedOver", "AB\nAC\nAD\nAE\n", "AC x\nAD -3\nAE 7 \n AB 9\nAD 2\n", "AD\nAB\nAC\nAE\n"},
    {"NothingStaysNothing", "", "A 1\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, MostFrequentFirst, testing::ValuesIn(order_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordFrequenciesFile, AFileOfNoCountsOrNoFileGivesNoTable) {
  std::string path = testing::TempDir() + "/frequencies-none";
  fs::remove(path);
  WordFrequencies frequencies;
  EXPECT_EQ(frequencies.of_file(path), nullptr);
  {
    std::ofstream out(path);
    out << "ABC\n";
  }
  // A file with no usable line gives a null pointer, just as a missing one does, so callers have
  // one case to check.
  EXPECT_EQ(frequencies.of_file(path), nullptr);
  fs::remove(path);
}

TEST(WordFrequenciesFile, AChangedFileIsReadAgain) {
  std::string path = testing::TempDir() + "/frequencies-changed";
  WordFrequencies frequencies;
  {
    std::ofstream out(path);
    out << "AB 1\n";
  }
  ASSERT_NE(frequencies.of_file(path), nullptr);
  EXPECT_EQ(frequencies.of_file(path)->at("AB"), 1);
  {
    std::ofstream out(path);
    out << "AB 2\n";
  }
  // Both texts are five bytes long and written moments apart, so a check of the file's size alone
  // would still give 1 here.
  EXPECT_EQ(frequencies.of_file(path)->at("AB"), 2);
  fs::remove(path);
}

class FrequencyRow : public EngineTest {
 protected:
  void word_list(const std::string& lines) const { write(workdir_ / "dict" / "A2Zwordslist.txt", lines); }
  void frequencies(const std::string& lines) const { write(workdir_ / "dict" / "word-frequencies.txt", lines); }
  // Goes the way of a chosen letter: the offer is put into the scan state, the prefix is taken
  // from there, and the number of words found comes back.
  int query(const std::string& text) {
    scan.chosen = letter_offer(text, LetterItem::third);
    return init_query(take_query_prefix(scan));
  }
  std::vector<std::string> scratch_files() const {
    std::vector<std::string> texts;
    // The order matters to the callers: index 3 is res.txt, the offered list.
    for (const char* name : {"res1.txt", "let.txt", "res2.txt", "res.txt", "resNo.txt"})
      texts.push_back(read(workdir_ / name));
    return texts;
  }
  // The person wrote ICEBERG twice and IAGO once; the list is alphabetical.
  void person_and_list() {
    // The second ICEBERG puts it ahead of IAGO, which the alphabet would place first.
    for (int i = 0; i < 2; ++i) write_log_line("W %s \n", "ICEBERG");
    write_log_line("W %s \n", "IAGO");
    word_list("I\nIAGO\nICE\nICEBERG\nIDEA\nIF\n");
  }
};

TEST_F(FrequencyRow, ThePersonsWordsComeFirstThenTheListsByFrequencyTiesInTheListsOrder) {
  person_and_list();
  frequencies("I 2038529\nIAGO 35\nICE 4057\nICEBERG 120\nIDEA 4057\nIF 300000\n");
  EXPECT_EQ(query("I"), 6);
  EXPECT_EQ(read(workdir_ / "res.txt"), "ICEBERG\nIAGO\nI\nIF\nICE\nIDEA\n");
  EXPECT_EQ(run_query(3), "I");
  EXPECT_EQ(run_query(4), "IF");
}

// The scratch files of the specified pipelines stay as they were without the
// frequencies; with them only the offered list changes.
TEST_F(FrequencyRow, WithoutTheFileEveryScratchFileIsAsTheListAloneGivesIt) {
  person_and_list();
  query("I");
  std::vector<std::string> without = scratch_files();
  EXPECT_EQ(without[3], "ICEBERG\nIAGO\nI\nICE\nIDEA\nIF\n");
  frequencies("IF 9\nIDEA 8\nICE 7\nI 6\n");
  query("I");
  std::vector<std::string> with = scratch_files();
  EXPECT_EQ(with[3], "ICEBERG\nIAGO\nIF\nIDEA\nICE\nI\n");
  // The offered list is meant to differ, so it is levelled out and the comparison covers the other
  // four files.
  with[3] = without[3];
  EXPECT_EQ(with, without);
  // Once the file is gone its counts must be forgotten too, or the last query would still put IF
  // before IDEA.
  fs::remove(workdir_ / "dict" / "word-frequencies.txt");
  query("I");
  EXPECT_EQ(scratch_files(), without);
}

// The numbers' list is not the general list: its frequencies do not apply.
TEST_F(FrequencyRow, TheNumbersListKeepsItsOrder) {
  write(workdir_ / "dict" / "temp.txt", "1A\n1B\n");
  // These counts would put 1B first if they were applied, so the order 1A, 1B shows that they are
  // not.
  frequencies("1B 9\n1A 1\n");
  EXPECT_EQ(query("1"), 2);
  EXPECT_EQ(read(workdir_ / "res.txt"), "1A\n1B\n");
}

}  // namespace
