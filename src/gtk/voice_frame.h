// The Settings window's voice: VOICE (from the voices that espeak-ng has),
// the speed, pitch and loudness of the items and of the finished sentence,
// with buttons that say a sample through the working directory's own
// playit.sh and doneit.sh. The voice is the working directory's speech.conf,
// the same for everyone who uses KIVO there.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <string>

#include "engine/speech/voice_settings.h"

class WorkingDirectory;

class VoiceFrame {
 public:
  explicit VoiceFrame(const WorkingDirectory& dir);
  VoiceFrame(const VoiceFrame&) = delete;
  VoiceFrame& operator=(const VoiceFrame&) = delete;

  // The frame, for the window `window`.
  GtkWidget* frame(GtkWindow* window);
  // Writes the values changed in the frame into speech.conf as it is now
  // (another program's change to it is kept); true when done or when nothing
  // changed, else the reason is said in a dialog.
  bool save();

 private:
  static void say_sample(GtkWidget* button, gpointer frame);

  const WorkingDirectory& dir_;
  GtkWindow* window_ = nullptr;
  // The values as the frame was opened with them, and their inputs.
  std::string voice_;
  std::array<int, voice_number_rows.size()> numbers_{};
  GtkWidget* voice_input_ = nullptr;
  std::array<GtkWidget*, voice_number_rows.size()> number_inputs_{};
};
