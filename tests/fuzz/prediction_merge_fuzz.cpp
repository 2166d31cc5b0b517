// The merge of the word list's matches into the user's ranked texts: only
// lines of the matches, none of the user's own, none twice, none missing.
#include <fuzzer/FuzzedDataProvider.h>

#include <set>

#include "engine/prediction_merge.h"
#include "engine/text.h"
#include "fuzz_check.h"

// The input: the user's texts, ended by a backslash and another character,
// then the word list's matches.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string users_own = input.ConsumeRandomLengthString();
  std::string matches = input.ConsumeRemainingBytesAsString();

  std::string merged = words_not_among(matches, users_own);
  FUZZ_CHECK(merged.empty() || merged.back() == '\n');
  auto own = lines_of(users_own);
  auto offered = lines_of(matches);
  std::set<std::string_view> seen;
  for (auto line : lines_of(merged)) {
    FUZZ_CHECK(seen.insert(line).second);
    FUZZ_CHECK(holds_line(offered, line));
    FUZZ_CHECK(!holds_line(own, line));
  }
  for (auto line : offered) FUZZ_CHECK(seen.count(line) || holds_line(own, line));
  return 0;
}
