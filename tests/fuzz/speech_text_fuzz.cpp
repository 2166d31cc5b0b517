// The texts that reach the speech scripts: one argument each, never cut in
// two by the way it is passed on.
#include "engine/speech/text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string text = text_of(data, size);

  std::string spoken = spoken_form(text);
  FUZZ_CHECK(spoken.size() <= 199);
  FUZZ_CHECK(spoken.find('\0') == std::string::npos);
  FUZZ_CHECK(spoken.find(' ') == std::string::npos);
  FUZZ_CHECK(spoken == "done" || spoken.find('#') == std::string::npos);
  // Short of "done", each character is said as itself, a capital lower case.
  for (std::size_t i = 0; spoken != "done" && i < spoken.size(); ++i) {
    char shown = text[i] == ' ' ? '-' : text[i];
    FUZZ_CHECK(spoken[i] == (shown >= 'A' && shown <= 'Z' ? shown - 'A' + 'a' : shown));
  }

  auto forms = spelled_forms(text);
  FUZZ_CHECK(forms.size() <= text.size());
  for (const auto& form : forms) {
    FUZZ_CHECK(form == "template" || form == "done" || form.size() == 1);
    FUZZ_CHECK(form.find('\0') == std::string::npos);
  }
  return 0;
}
