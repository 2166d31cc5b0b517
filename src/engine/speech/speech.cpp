#include "engine/speech/speech.h"

#include <string_view>

#include "engine/board/build_profile.h"
#include "engine/speech/runs.h"
#include "engine/speech/safe_text.h"
#include "engine/speech/settings.h"
#include "engine/speech/text.h"
#include "engine/system/process_runner.h"

int flagnosound = 0;

namespace {

const char* const finished_sentence_script = "./doneit.sh";

void speak(const char* script, const std::string& text, bool continues_item = false) {
  Argv argv = {script};
  std::string said = sayable_text(text);
  if (!said.empty()) argv.push_back(said);
  bool finished_sentence = std::string_view(script) == finished_sentence_script;
  run_speech(argv, utterance_limit(read_speech_settings(), said.size(), finished_sentence), continues_item);
}

}  // namespace

void say_word(const char* word) { speak("./playit.sh", word); }

void spell_out(const std::string& string_to_read) {
  bool first = true;
  for (const auto& form : spelled_forms(string_to_read)) {
    speak("./playit.sh", form, !first);
    first = false;
  }
}

void read_out(const std::string& string_to_read) {
  bool finished_sentence = !build().stereo_shift && flagnosound == 1;
  speak(finished_sentence ? finished_sentence_script : "./playit.sh", spoken_form(string_to_read));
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
