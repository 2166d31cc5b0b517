// The parsers of what outside programs print: the leading number, the first
// word and the lines of a text.
#include <charconv>
#include <climits>

#include "engine/system/text.h"
#include "fuzz_check.h"

namespace {

// The leading number worked out another way: the digit run read at once, held
// at the largest int.
int expected_leading_int(const std::string& text, int previous) {
  std::size_t i = text.find_first_not_of(" \t\n");
  if (i == std::string::npos) return previous;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  std::size_t end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == i) return previous;
  unsigned long long value = 0;
  auto [stop, error] = std::from_chars(text.data() + i, text.data() + end, value);
  if (error != std::errc() || value > INT_MAX) value = INT_MAX;
  return negative ? -static_cast<int>(value) : static_cast<int>(value);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string text = text_of(data, size);

  for (int previous : {0, -7, INT_MIN}) FUZZ_CHECK(leading_int(text, previous) == expected_leading_int(text, previous));

  std::string word = first_word(text);
  for (char c : word) FUZZ_CHECK(!is_blank(c));
  FUZZ_CHECK(text.find(word) != std::string::npos);
  bool has_word = false;
  for (char c : text) has_word = has_word || !is_blank(c);
  FUZZ_CHECK(word.empty() != has_word);

  auto lines = lines_of(text);
  std::string joined;
  for (auto line : lines) {
    FUZZ_CHECK(line.find('\n') == std::string_view::npos);
    (joined += line) += '\n';
  }
  FUZZ_CHECK(joined == text || joined == text + '\n');
  return 0;
}
