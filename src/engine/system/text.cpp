/*
 * Parses and cuts text by plain index scans. The word and line splitters return views into the
 * caller's text, which must outlive them and stay unchanged, while first_word and first_characters
 * return copies. Character counts rest on UTF-8 lead bytes and do not check that the text is
 * valid.
 */
#include "engine/system/text.h"

#include <algorithm>
#include <climits>

int leading_int(const std::string& text, int previous) {
  std::size_t i = text.find_first_not_of(" \t\n");
  if (i == std::string::npos) return previous;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  // A lone sign, or text such as "abc", gives `previous` just as blank text does.
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return previous;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamped at every digit, so the next multiplication cannot overflow however long the number
    // is; a negative one stops at -INT_MAX.
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string first_word(const std::string& text) {
  std::size_t at = 0;
  return std::string(next_word(text, at).value_or(std::string_view()));
}

std::optional<std::string_view> next_word(std::string_view text, std::size_t& at) {
  constexpr std::string_view blanks = " \t\n\v\f\r";
  std::size_t start = text.find_first_not_of(blanks, at);
  if (start == std::string_view::npos) {
    // Left at the end, so that a further call also finds nothing.
    at = text.size();
    return std::nullopt;
  }
  std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
  at = end;
  return text.substr(start, end - start);
}

std::vector<std::string_view> lines_of(const std::string& text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(text.data() + start, end - start);
    // Steps over the line feed: "a\n\nb" gives "a", "" and "b", while "a\n" gives only "a".
    start = end + 1;
  }
  return lines;
}

std::string first_characters(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the top bits 10. With "éa" and a count of 1, the cut comes at
    // the third byte, where the second character starts, so both bytes of "é" are kept.
    bool starts_character = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts_character && seen++ == count) return text.substr(0, i);
  }
  return text;
}

std::size_t characters_in(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
