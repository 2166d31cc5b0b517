// The dictionary's choice of new lines: only lines of the logs, none that the
// dictionary holds, none twice, none missing, in the logs' order.
#include "engine/logs/dictionary_lines.h"
#include "fuzz_check.h"

// The input: the dictionary, then the logs' lines.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto [dictionary, collected] = two_texts(data, size);
  std::string added = lines_not_in_dictionary(collected, dictionary);
  check_chosen_lines(added, collected, dictionary);
  auto logged = lines_of(collected);
  std::size_t next = 0;
  for (auto line : lines_of(added)) {
    while (next < logged.size() && logged[next] != line) ++next;
    FUZZ_CHECK(next < logged.size());
    ++next;
  }
  return 0;
}
