// Speech: every utterance is one run of a speech script in the working
// directory with the text to say as its one argument.
#pragma once

#include <string>

#include "engine/speech/runs.h"
#include "engine/speech/settings_file.h"

class Board;

struct SpeechState {
  // 1 sends the next read_out to the finished-sentence script ./doneit.sh;
  // read_out sets it back to 0. Not used by the stereo-shift build.
  int flagnosound = 0;
  SpeechRuns runs;
  SpeechSettingsFile settings_file;
};

// The scripts may run as long as their utterance (speech.conf's SPEECH_LIMIT
// and speed give its limit); one that hangs is stopped, and the board goes on
// without waiting for speech until it works again.

// Runs ./playit.sh with `word` as it stands, such as "tem,plate".
void say_word(Board& board, const char* word);
// Speaks a letter group character by character.
void spell_out(Board& board, const std::string& string_to_read);
// Speaks a text in one run, blanks as '-' and lower case.
void read_out(Board& board, const std::string& string_to_read);
// Speaks the finished sentence as read_out does, but all of it, however long.
void read_out_sentence(Board& board, const std::string& sentence);
// Speaks a sentence one word at a time.
void read_sentence(Board& board, const std::string& sentence);
// Moves the sound to the right ("R") or left ("L") channel.
void shift_stereo(Board& board, const char* side);
