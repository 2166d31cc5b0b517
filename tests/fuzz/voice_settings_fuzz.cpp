// speech.conf as carers edit it by hand: a value written by the Settings
// window is the one the scripts then read, and no other setting changes.
#include <string>

#include "engine/speech/voice_settings.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::string value = in.ConsumeRandomLengthString(12);
  std::string text = in.ConsumeRemainingBytesAsString();
  const std::string keys[] = {"VOICE", "SPEED", "PITCH", "AMPLITUDE", "DONE_SPEED", "DONE_AMPLITUDE", "GAP_MS"};
  for (const std::string& key : keys) {
    if (!speech_conf_accepts(key, value)) continue;
    std::string written = with_speech_conf_value(text, key, value);
    FUZZ_CHECK(speech_conf_value(written, key) == value);
    for (const std::string& other : keys) {
      if (other != key) FUZZ_CHECK(speech_conf_value(written, other) == speech_conf_value(text, other));
    }
  }
  return 0;
}
