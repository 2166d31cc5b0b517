// What the fuzz targets share: a failed property aborts with its reason, so
// that libFuzzer keeps the input that broke it.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/text.h"

#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

inline std::string text_of(const unsigned char* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline bool holds_line(const std::vector<std::string_view>& lines, std::string_view line) {
  for (auto l : lines) {
    if (l == line) return true;
  }
  return false;
}

// An input that holds two texts: the first ended by a backslash and another
// character, then the second.
struct TwoTexts {
  std::string first;
  std::string second;
};

inline TwoTexts two_texts(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string first = input.ConsumeRandomLengthString();
  return {first, input.ConsumeRemainingBytesAsString()};
}

// A text of lines chosen from `offered`, leaving out those of `excluded`:
// each line ended by a line feed, none twice, none left out that should be in.
inline void check_chosen_lines(const std::string& chosen, const std::string& offered, const std::string& excluded) {
  FUZZ_CHECK(chosen.empty() || chosen.back() == '\n');
  auto offered_lines = lines_of(offered);
  auto excluded_lines = lines_of(excluded);
  std::set<std::string_view> seen;
  for (auto line : lines_of(chosen)) {
    FUZZ_CHECK(seen.insert(line).second);
    FUZZ_CHECK(holds_line(offered_lines, line));
    FUZZ_CHECK(!holds_line(excluded_lines, line));
  }
  for (auto line : offered_lines) FUZZ_CHECK(seen.count(line) || holds_line(excluded_lines, line));
}
