// The merge of the word list's matches into the user's ranked texts: only
// lines of the matches, none of the user's own, none twice, none missing, in
// byte order where the collation is the C locale's.
#include <algorithm>
#include <cstdlib>

#include "engine/prediction/merge.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("LC_ALL", "C", 1);
  return 0;
}

// The input: the user's texts, then the word list's matches.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto [users_own, matches] = two_texts(data, size);
  std::string merged = words_not_among(matches, users_own);
  check_chosen_lines(merged, matches, users_own);
  auto lines = lines_of(merged);
  FUZZ_CHECK(std::is_sorted(lines.begin(), lines.end()));
  return 0;
}
