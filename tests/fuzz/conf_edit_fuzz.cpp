// The settings window's edit of any aac.conf: a file the board read before
// is read after the edit with every value the window put in, and an edit
// that puts nothing in leaves the file as it was.
#include <sstream>
#include <utility>
#include <vector>

#include "engine/config/conf_text.h"
#include "engine/config/config.h"
#include "fuzz_check.h"

namespace {

// The text read as the board reads it, from the state it starts in.
int read(Configuration& config, const std::string& text) {
  config = Configuration{};
  std::istringstream in(text);
  return read_conf_stream(config, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string text = text_of(data, size);
  FUZZ_CHECK(with_values(text, {}) == text);
  Configuration config;
  if (read(config, text) != conf_ok) return 0;
  const std::vector<std::pair<std::string_view, std::string>> values = {
      {"time", "2.5"}, {"mode", "word"}, {"hold", "0.3"}, {"rest", "4"}, {"label3", "XY#"}};
  std::string written = with_values(text, values);
  FUZZ_CHECK(read(config, written) == conf_ok);
  FUZZ_CHECK(config.wait_time == 2500);
  FUZZ_CHECK(config.spell_mode == 0);
  FUZZ_CHECK(config.switch_settings.hold_ms == 300);
  FUZZ_CHECK(config.switch_settings.rest_cycles == 4);
  FUZZ_CHECK(config.label[2] == "XY#");
  return 0;
}
