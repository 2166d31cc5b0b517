// Reading the first lines of a scratch file: the same text as cutting the
// whole file after its n-th line feed, also where lines cross the reads.
#include <string>

#include "engine/system/files.h"
#include "support/engine_fixture.h"

namespace {

using FirstLines = EngineTest;

std::string cut_after_lines(const std::string& text, int count) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = text.find('\n', at);
    if (at == std::string::npos) return text;
    ++at;
  }
  return text.substr(0, at);
}

TEST_F(FirstLines, EqualTheWholeFileCutAfterTheLine) {
  const std::string long_line(40000, 'x');
  const std::string texts[] = {
      "",
      "a\nb\nc\n",
      "a\nb\nc",
      "\n\n\n",
      long_line + "\n" + long_line + "\nshort\n",
      std::string(16383, 'y') + "\n" + "z\n" + std::string(16384, 'w') + "\nlast",
  };
  for (const auto& text : texts) {
    write(workdir_ / "res.txt", text);
    for (int count = 1; count <= 5; ++count) {
      SCOPED_TRACE(std::to_string(text.size()) + " bytes, " + std::to_string(count) + " lines");
      std::string expected = cut_after_lines(text, count);
      EXPECT_EQ(read_first_lines(at("res.txt"), count), expected);
    }
  }
}

TEST_F(FirstLines, NothingFromWhatIsNotARegularFile) {
  EXPECT_EQ(read_first_lines(at("missing.txt"), 1), "");
  std::filesystem::create_directory(workdir_ / "folder.txt");
  EXPECT_EQ(read_first_lines(at("folder.txt"), 1), "");
}

}  // namespace
