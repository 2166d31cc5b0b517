// The dictionary's choice of new lines: only lines of the logs, none that the
// dictionary holds, none twice, in the logs' order.
#include <fuzzer/FuzzedDataProvider.h>

#include <set>

#include "engine/dictionary_lines.h"
#include "engine/text.h"
#include "fuzz_check.h"

// The input: the dictionary, ended by a backslash and another character, then
// the logs' lines.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string dictionary = input.ConsumeRandomLengthString();
  std::string collected = input.ConsumeRemainingBytesAsString();

  std::string added = lines_not_in_dictionary(collected, dictionary);
  FUZZ_CHECK(added.empty() || added.back() == '\n');
  auto known = lines_of(dictionary);
  auto logged = lines_of(collected);
  std::set<std::string_view> seen;
  std::size_t next = 0;
  for (auto line : lines_of(added)) {
    FUZZ_CHECK(seen.insert(line).second);
    FUZZ_CHECK(!holds_line(known, line));
    while (next < logged.size() && logged[next] != line) ++next;
    FUZZ_CHECK(next < logged.size());
    ++next;
  }
  for (auto line : logged) FUZZ_CHECK(seen.count(line) || holds_line(known, line));
  return 0;
}
