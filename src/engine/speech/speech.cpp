/*
 * Speaks for one board by running a script in its working directory for each utterance. Text goes
 * in its spoken form to speak, which takes the current settings, computes the limit and leaves
 * running and waiting to board.speech.runs. flagnosound, kept with the board, picks the script for
 * one read-out and is cleared by it.
 */
#include "engine/speech/speech.h"

#include <string_view>

#include "engine/board/board.h"
#include "engine/speech/safe_text.h"
#include "engine/speech/settings.h"
#include "engine/speech/text.h"

namespace {

const char* const finished_sentence_script = "./doneit.sh";

void speak(Board& board, const char* script, const std::string& text, bool continues_item = false) {
  Argv argv = {script};
  std::string said = sayable_text(text);
  if (!said.empty()) argv.push_back(said);
  bool finished_sentence = std::string_view(script) == finished_sentence_script;
  const SpeechSettings& settings = board.speech.settings_file.current(board.dir.at("speech.conf"));
  // The dwell is looked up for each run, since it depends on the scan mode; it bounds a try that
  // isn't waited for.
  board.speech.runs.run(board.dir, argv, utterance_limit(settings, said.size(), finished_sentence), continues_item,
                        Limit{stage_dwell_ms(board.config, board.scan.scan_mode)});
}

// One run of read_out, with the text already in its spoken form.
void read_out_form(Board& board, const std::string& form) {
  bool finished_sentence = !board.build().stereo_shift && board.speech.flagnosound == 1;
  speak(board, finished_sentence ? finished_sentence_script : "./playit.sh", form);
  // Cleared after each run, so in read_sentence only the first word can go to the
  // finished-sentence script.
  board.speech.flagnosound = 0;
}

}  // namespace

void say_word(Board& board, const char* word) { speak(board, "./playit.sh", word); }

void spell_out(Board& board, const std::string& string_to_read) {
  bool first = true;
  for (const auto& form : spelled_forms(string_to_read)) {
    // Forms after the first are marked as continuing, so they are dropped once the item's speech
    // has timed out.
    speak(board, "./playit.sh", form, !first);
    first = false;
  }
}

void read_out(Board& board, const std::string& string_to_read) { read_out_form(board, spoken_form(string_to_read)); }

void read_out_sentence(Board& board, const std::string& sentence) {
  read_out_form(board, spoken_sentence_form(sentence));
}

void read_sentence(Board& board, const std::string& sentence) {
  std::size_t start = 0;
  while ((start = sentence.find_first_not_of(' ', start)) != std::string::npos) {
    std::size_t end = sentence.find(' ', start);
    read_out(board, sentence.substr(start, end - start));
    start = end;
  }
}

void shift_stereo(Board& board, const char* side) { board.dir.run({"steroshift", side}); }
