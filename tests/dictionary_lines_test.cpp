// The dictionary's choice of the new lines among the logs' distinct lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/logs/dictionary_lines.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "support/engine_fixture.h"
#include "support/locales.h"

namespace {

// `collected` and `dictionary` are the two arguments in call order; `added` is the whole expected
// return value, compared byte for byte, so both the order of the lines and their closing line
// feeds count.
struct NewLinesCase {
  const char* what;
  std::string collected;
  std::string dictionary;
  std::string added;
};

TEST(DictionaryLines, TakesTheLogLinesThatTheDictionaryLacks) {
  // A last line without its line feed still counts as a whole line on both sides: collected "A\nB"
  // against dictionary "A" drops A and gives back "B\n", with the line feed added. Matching is by
  // whole line, so "AB" in the dictionary does not hold back "ABC".
  const NewLinesCase cases[] = {
      {"empty dictionary", "A\nB\n", "", "A\nB\n"},
      {"nothing new", "A\nB\n", "A\nB\n", ""},
      {"only the new, in the logs' order", "A\nB\nC\n", "B\n", "A\nC\n"},
      {"a last line without a line feed", "A\nB", "A", "B\n"},
      {"a dictionary line cut short is not the whole line", "ABC\n", "AB", "ABC\n"},
      {"an empty line is a line", "\nA\n", "A\n", "\n"},
      {"a line twice in the logs is taken once", "A\nA\nB\n", "", "A\nB\n"},
      {"NUL bytes inside a line", std::string("A\0B\n", 4), "A\n", std::string("A\0B\n", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lines_not_in_dictionary(c.collected, c.dictionary), c.added);
  }
}

// The new lines worked out in the program, against sort | uniq over the same
// texts, in each locale; or left to the programs where the program cannot be
// sure of their order.
class NewDictionaryLines : public EngineTest {
 protected:
  // What the two steps of the shell's update leave to append.
  std::string shells_new_lines(const std::string& logs, const std::string& dictionary) {
    // The first pipeline leaves each distinct log line once in ref1.txt. The second sorts that
    // together with the dictionary, and `uniq -u` keeps only lines that occur once. A line found
    // in the dictionary alone would also survive, so `logs` has to contain every dictionary line;
    // the caller sees to it by passing the dictionary as its first text.
    write(workdir_ / "logs.txt", logs);
    write(workdir_ / "dict.txt", dictionary);
    const WorkingDirectory here(workdir_, spawning_runner());
    EXPECT_TRUE(here.run_pipeline({{{"sort", "logs.txt"}, {"uniq"}}, {"ref1.txt"}}).complete_after_first());
    EXPECT_TRUE(
        here.run_pipeline({{{"sort", "ref1.txt", "dict.txt"}, {"uniq", "-u"}}, {"ref2.txt"}}).complete_after_first());
    return read_file(at("ref2.txt"));
  }
};

TEST_F(NewDictionaryLines, ComeInSortsOrderInEveryLocale) {
  const std::string dictionary = "W ZOO \nD  A-B\n";
  // The dictionary comes first among the texts so that its lines cancel out in shells_new_lines.
  // The other texts mix case, accents, apostrophes, tabs and no-break spaces, where collating
  // locales and byte order may part. The last literal is split after \xa0 because the B that
  // follows is a hex digit and would be read into the escape.
  const std::vector<std::string> texts = {
      dictionary,
      "W \xc3\x84R \nW ZOO \nW AR \nW ar \nW AS \nW A\xc3\x9f \nW ASS \nD  A-B\nD  AB\nD  a-b\nD  \xc3\xa9t\xc3\xa9\n",
      "W AR \nD  ete\nD  \xc3\xa9te\nD  \xc3\x96L\nD  OL\nD  ZL\nD  A'B\nD  A B\nD  A\tB\nD  A\xc2\xa0"
      "B\nD  \n"};
  std::string missing;
  std::vector<std::string> locales = byte_order_locales();
  for (const auto& locale : installed_collating_locales(missing)) locales.push_back(locale);
  for (const auto& locale : locales) {
    SCOPED_TRACE(locale);
    // Has to stand before both the call and the shell's run, since their results are compared line
    // by line in order.
    LocaleInForce in_force(locale);
    auto added = lines_new_to_dictionary(texts, dictionary);
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(*added, shells_new_lines(texts[0] + texts[1] + texts[2], dictionary));
  }
  // A locale that is not installed does not fail the test; its name is printed so that the
  // narrower coverage can be seen.
  if (!missing.empty()) std::printf("not installed, not tried: %s\n", missing.c_str());
}

TEST_F(NewDictionaryLines, LeaveToTheProgramsWhatTheyMayOrderOtherwise) {
  // The length is given because a plain literal would end at the NUL and test only "W A".
  const std::string nul("W A\0B \n", 7);
  EXPECT_FALSE(lines_new_to_dictionary({nul}, "").has_value()) << "a NUL byte";
  std::string missing;
  for (const auto& locale : installed_collating_locales(missing)) {
    SCOPED_TRACE(locale);
    LocaleInForce in_force(locale);
    EXPECT_FALSE(lines_new_to_dictionary({"W A\xff \nW A\xfe \n"}, "").has_value()) << "not UTF-8";
    // Here the odd character is in the dictionary and the log line is plain: either side alone is
    // enough to leave the work to the programs.
    EXPECT_FALSE(lines_new_to_dictionary({"W A \n"}, "D  \xd5\xa0\n").has_value()) << "unknown to the tables";
  }
  // In byte order even text that is not UTF-8 has a certain place, \xfe before \xff, so a result
  // is expected here where the collating locales gave none.
  LocaleInForce in_force("C.UTF-8");
  EXPECT_EQ(lines_new_to_dictionary({"W A\xff \nW A\xfe \n"}, ""), "W A\xfe \nW A\xff \n");
}

}  // namespace
