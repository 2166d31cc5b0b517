// The fetch of one entry of the prediction list: the line that
// "head -pos | tail -1" gives, and the entry shown for it.
#include <algorithm>
#include <charconv>

#include "engine/prediction/fetch.h"
#include "engine/system/text.h"
#include "fuzz_check.h"

// The input: the position in decimal on its first line (0 when it is none),
// then the list's text.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string input = text_of(data, size);
  std::size_t first_end = std::min(input.find('\n'), input.size());
  int pos = 0;
  std::from_chars(input.data(), input.data() + first_end, pos);
  std::string text = input.substr(std::min(first_end + 1, input.size()));

  std::string line = line_at(text, pos);
  auto lines = lines_of(text);
  if (pos < 1 || lines.empty()) {
    FUZZ_CHECK(line.empty());
  } else {
    std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(pos), lines.size()) - 1;
    FUZZ_CHECK(line == std::string(lines[index]) + '\n');
  }

  std::string entry = entry_of_line(line);
  FUZZ_CHECK(entry.size() <= 154);
  FUZZ_CHECK(entry.find_first_of("-\t\n\v\f\r") == std::string::npos);
  std::string stored = entry;
  for (char& c : stored) {
    if (c == ' ') c = '-';
  }
  FUZZ_CHECK(first_word(line).compare(0, stored.size(), stored) == 0);
  return 0;
}
