/*
 * Turns texts into script runs. Whole texts, single words and spelled letters all meet in speak(),
 * which drops control characters, works out the time limit and passes the run to runs_ with the
 * speaker's address and the dwell.
 */
#include "engine/speech/speech.h"

#include <string_view>

#include "engine/speech/safe_text.h"
#include "engine/speech/settings.h"
#include "engine/speech/text.h"
#include "engine/system/working_directory.h"

namespace {

const char* const finished_sentence_script = "./doneit.sh";

}  // namespace

Speech::Speech(const WorkingDirectory& dir, std::function<int()> item_dwell_ms, bool stereo_shift)
    : dir_(dir), item_dwell_ms_(std::move(item_dwell_ms)), stereo_shift_(stereo_shift) {}

void Speech::speak(const char* script, const std::string& text, bool continues_item) {
  Argv argv = {script};
  std::string said = sayable_text(text);
  // With nothing sayable left, the script runs without an argument.
  if (!said.empty()) argv.push_back(said);
  bool finished_sentence = std::string_view(script) == finished_sentence_script;
  const SpeechSettings& settings = settings_file_.current(dir_.at("speech.conf"));
  runs_.run(dir_, argv, speaker_.environment(), utterance_limit(settings, said.size(), finished_sentence),
            continues_item, Limit{item_dwell_ms_()});
}

void Speech::read_out_form(const std::string& form) {
  bool finished_sentence = !stereo_shift_ && finished_sentence_next_;
  speak(finished_sentence ? finished_sentence_script : "./playit.sh", form);
  // Cleared in stereo-shift mode too, so the mark never outlasts one read-out.
  finished_sentence_next_ = false;
}

void Speech::say_word(const char* word) { speak("./playit.sh", word); }

void Speech::spell_out(const std::string& string_to_read) {
  bool first = true;
  for (const auto& form : spelled_forms(string_to_read)) {
    // For "abc", a starts the item and b and c continue it; if a times out, runs_ skips both.
    speak("./playit.sh", form, !first);
    first = false;
  }
}

void Speech::read_out(const std::string& string_to_read) { read_out_form(spoken_form(string_to_read)); }

void Speech::read_out_sentence(const std::string& sentence) { read_out_form(spoken_sentence_form(sentence)); }

// Bypasses runs_, so its outcome leaves the failing state alone.
void Speech::shift_stereo(const char* side) { dir_.run({"steroshift", side}); }
