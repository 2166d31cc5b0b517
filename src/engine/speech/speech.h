// Speech: every utterance is one run of a speech script in the working
// directory with the text to say as its one argument.
#pragma once

#include <functional>
#include <string>

#include "engine/speech/persistent_speaker.h"
#include "engine/speech/runs.h"
#include "engine/speech/settings_file.h"

class WorkingDirectory;

// The scripts may run as long as their utterance (speech.conf's SPEECH_LIMIT
// and speed give its limit); one that hangs is stopped, and the board goes on
// without waiting for speech until it works again.
class Speech {
 public:
  // The scripts run in `dir`; `item_dwell_ms` gives the dwell of the item on
  // offer, which a try without waiting may not outlast. With `stereo_shift`
  // the finished sentence is spoken on the right channel through playit.sh,
  // not through doneit.sh.
  Speech(const WorkingDirectory& dir, std::function<int()> item_dwell_ms, bool stereo_shift);
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  void set_stereo_shift(bool stereo_shift) { stereo_shift_ = stereo_shift; }

  // The persistent speaker (see persistent_speaker.h), from the board's
  // beginning to its end; stopped and waited for by stop_speaker().
  void start_speaker() { speaker_.start(dir_); }
  void stop_speaker() { speaker_.stop(); }

  // Runs ./playit.sh with `word` as it stands, such as "tem,plate".
  void say_word(const char* word);
  // Speaks a letter group character by character.
  void spell_out(const std::string& string_to_read);
  // Speaks a text in one run, blanks as '-' and lower case.
  void read_out(const std::string& string_to_read);
  // Speaks the finished sentence as read_out does, but all of it, however long.
  void read_out_sentence(const std::string& sentence);
  // Moves the sound to the right ("R") or left ("L") channel.
  void shift_stereo(const char* side);

  // The next read_out goes to the finished-sentence script ./doneit.sh; that
  // read_out takes it back. Not in the stereo-shift build, which shifts the
  // channel instead.
  void send_next_to_finished_sentence_script(bool send) { finished_sentence_next_ = send; }
  bool next_goes_to_finished_sentence_script() const { return finished_sentence_next_; }

 private:
  void speak(const char* script, const std::string& text, bool continues_item = false);
  // One run of read_out, with the text already in its spoken form.
  void read_out_form(const std::string& form);

  const WorkingDirectory& dir_;
  std::function<int()> item_dwell_ms_;
  bool stereo_shift_;
  bool finished_sentence_next_ = false;
  SpeechRuns runs_;
  SpeechSettingsFile settings_file_;
  PersistentSpeaker speaker_;
};
