// The configuration reader over any text: a clear result, and a board that
// can be shown whatever the file held.
#include <sstream>

#include "engine/config/config.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  spell_mode = 0;
  wait_time = 1000;
  std::istringstream in(text_of(data, size));
  int result = read_conf_stream(in);
  FUZZ_CHECK(result == conf_ok || result == conf_bad_label || result == conf_bad_mode);
  for (const auto& text : label) {
    FUZZ_CHECK(!text.empty() && text.size() <= 5);
    for (char c : text) FUZZ_CHECK(c != ' ' && c != '\t' && c != '\n');
  }
  FUZZ_CHECK(spell_mode == 0 || spell_mode == 1);
  FUZZ_CHECK(wait_time >= 1000);
  return 0;
}
