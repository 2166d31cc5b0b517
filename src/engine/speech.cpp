#include "engine/speech.h"

#include "engine/build_profile.h"
#include "engine/process_runner.h"
#include "engine/speech_text.h"

int flagnosound = 0;

namespace {

constexpr Limit speech_limit{speech_limit_ms};

void speak(const char* script, const std::string& text) {
  Argv argv = {script};
  if (!text.empty()) argv.push_back(text);
  processes().run(argv, speech_limit);
}

}  // namespace

void say_word(const char* word) { speak("./playit.sh", word); }

void spell_out(const std::string& string_to_read) {
  for (const auto& form : spelled_forms(string_to_read)) speak("./playit.sh", form);
}

void read_out(const std::string& string_to_read) {
  bool finished_sentence = !build().stereo_shift && flagnosound == 1;
  speak(finished_sentence ? "./doneit.sh" : "./playit.sh", spoken_form(string_to_read));
  flagnosound = 0;
}

void read_sentence(const std::string& sentence) {
  std::size_t start = 0;
  while ((start = sentence.find_first_not_of(' ', start)) != std::string::npos) {
    std::size_t end = sentence.find(' ', start);
    read_out(sentence.substr(start, end - start));
    start = end;
  }
}

void shift_stereo(const char* side) { processes().run({"steroshift", side}); }
