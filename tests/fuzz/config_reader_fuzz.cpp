// The configuration reader over any text: a clear result, and a board that
// can be shown whatever the file held.
#include <sstream>

#include "engine/config/config.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  Configuration config;
  std::istringstream in(text_of(data, size));
  int result = read_conf_stream(config, in);
  FUZZ_CHECK(result == conf_ok || result == conf_bad_label || result == conf_bad_mode);
  for (const auto& text : config.label) {
    FUZZ_CHECK(!text.empty() && text.size() <= 5);
    for (char c : text) FUZZ_CHECK(c != ' ' && c != '\t' && c != '\n');
  }
  FUZZ_CHECK(config.spell_mode == 0 || config.spell_mode == 1);
  FUZZ_CHECK(config.wait_time >= 1000);
  return 0;
}
