/*
 * Speaks text by running a speech script once per utterance. The speaking functions all end in
 * speak, which strips control characters, derives a time limit from the length and hands the run
 * to run_speech. flagnosound carries over between calls: while it is 1, the next read_out may
 * choose the finished-sentence script, and that call sets it back to 0.
 */
#include "engine/speech.h"

#include <string_view>

#include "engine/build_profile.h"
#include "engine/process_runner.h"
#include "engine/safe_text.h"
#include "engine/speech_runs.h"
#include "engine/speech_settings.h"

int flagnosound = 0;

namespace {

const char* const finished_sentence_script = "./doneit.sh";
// read_out's working text holds 199 characters; a longer text is cut.
constexpr std::size_t read_out_width = 199;

void speak(const char* script, const std::string& text, bool continues_item = false) {
  Argv argv = {script};
  std::string said = sayable_text(text);
  if (!said.empty()) argv.push_back(said);
  bool finished_sentence = std::string_view(script) == finished_sentence_script;
  run_speech(argv, utterance_limit(read_speech_settings(), said.size(), finished_sentence), continues_item);
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

void say_word(const char* word) { speak("./playit.sh", word); }

void spell_out(const std::string& string_to_read) {
  // Bytes 1 to 3 are control characters, which speak would strip to nothing, so a fixed word is
  // said instead.
  if (!string_to_read.empty() && string_to_read[0] >= 1 && string_to_read[0] <= 3) {
    speak("./playit.sh", "template");
    return;
  }
  bool first = true;
  for (char c : string_to_read) {
    speak("./playit.sh", c == '#' ? std::string("done") : std::string(1, lower_ascii(c)), !first);
    first = false;
  }
}

void read_out(const std::string& string_to_read) {
  std::string tmp_string = string_to_read.substr(0, read_out_width);
  // The texts are upper case: adding 32 makes their letters lower case.
  for (char& c : tmp_string) {
    // The blank has to go first: left to the next line, 32 + 32 would make it '@'. "GO ON" becomes
    // "go-on".
    if (c == ' ') c = '-';
    if (c != '-' && c != '#') c = static_cast<char>(c + 32);
  }
  // A byte that has become NUL ends the text, as it ends the script's argument.
  if (std::size_t end = tmp_string.find('\0'); end != std::string::npos) tmp_string.resize(end);
  if (tmp_string.find('#') != std::string::npos) tmp_string = "done";
  bool finished_sentence = !build().stereo_shift && flagnosound == 1;
  speak(finished_sentence ? finished_sentence_script : "./playit.sh", tmp_string);
  flagnosound = 0;
}

void read_sentence(const std::string& sentence) {
  std::size_t start = 0;
  while ((start = sentence.find_first_not_of(' ', start)) != std::string::npos) {
    std::size_t end = sentence.find(' ', start);
    // For the last word `end` is npos: substr takes the rest, and the next search from npos ends
    // the loop.
    read_out(sentence.substr(start, end - start));
    start = end;
  }
}

void shift_stereo(const char* side) { processes().run({"steroshift", side}); }
