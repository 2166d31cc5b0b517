// The dictionary's choice of the new lines among the logs' distinct lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/logs/dictionary_lines.h"

namespace {

struct NewLinesCase {
  const char* what;
  std::string collected;
  std::string dictionary;
  std::string added;
};

TEST(DictionaryLines, TakesTheLogLinesThatTheDictionaryLacks) {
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

}  // namespace
