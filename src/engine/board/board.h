// One running board: everything the engine knows of it (the configuration,
// the scan, the sentence, the usage log, the prediction, the journal, speech
// and the switch) and the surfaces it was given when it was made. The GTK
// program makes one; the simulator and the tests make as many as they need,
// each over a working directory of its own.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/board/build_profile.h"
#include "engine/board/shown.h"
#include "engine/board/view.h"
#include "engine/config/config.h"
#include "engine/journal/journal.h"
#include "engine/logs/log_folder.h"
#include "engine/logs/usage_log.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/scan_state.h"
#include "engine/scanning/sentence.h"
#include "engine/speech/speech.h"
#include "engine/switch/input.h"
#include "engine/system/capped_file.h"
#include "engine/system/failure_notice.h"
#include "engine/system/stop_request.h"
#include "engine/system/trace.h"
#include "engine/system/working_directory.h"

// What a board is given when it is made.
struct BoardSurfaces {
  // Where it shows what is on offer.
  BoardView& view;
  // How it starts outside programs; they run in its working directory.
  ProcessRunner& runner;
  // The sleep between the dwell's polls, in microseconds; empty: the real one.
  std::function<void(unsigned)> dwell_sleep = {};
  // The clock of holds and quiet times; null: the machine's monotonic clock.
  SwitchClock* switch_clock = nullptr;
  // Where its trace lines go; empty: standard output.
  TraceSink trace = {};
  // The journal's clocks; empty parts: the real clocks.
  JournalClock journal_clock = {};
};

class Board {
 public:
  // `working_directory`: where the board's files are and its programs run;
  // empty for the program's own working directory.
  Board(const std::filesystem::path& working_directory, BoardSurfaces surfaces,
        const BuildProfile& build = build_profiles[0]);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // The start for the user `name`, whose profile is users/<name>: the log
  // folder is made and pruned, the dictionary touched, the day's log opened
  // (named for `now`) and aac.conf read. The result of the reading; a refusal
  // has been written into the log.
  int start(const std::string& name, std::time_t now);
  // Once the board is shown: the sound goes to the left channel (stereo-shift
  // build) and the journal records the start. The scan then begins at the
  // groups.
  void begin();
  // Runs passes until a stop is requested (the scanning thread's body).
  void scan_until_stopped();
  // After the scan has ended: the journal records the close, the stop is
  // withdrawn and clean.sh removes the scratch files.
  void end();

  BoardView& view() const { return *view_; }
  // Shows `text` on a label or field and keeps it as what the board shows;
  // the view's lock is held.
  void show_text(WidgetRef w, const std::string& text) {
    shown.set(w, text);
    view().set_text(w, shown.on_screen(w));
  }
  // Shows `sentence` in the sentence field, and when `full` the sign that it
  // can take no more; the view's lock is held.
  void show_sentence(const std::string& sentence, bool full) {
    shown.set_sentence(sentence, full);
    view().set_text(widget::sentence, shown.on_screen(widget::sentence));
  }

  // The board shown through another view from now on (one that wraps the
  // first, say).
  void set_view(BoardView& view) { view_ = &view; }
  const BuildProfile& build() const { return *build_; }
  void set_build(const BuildProfile& build) { build_ = &build; }

  // Declared first: the parts below are made with them.
  StopRequest stop;
  WorkingDirectory dir;
  Tracer trace;

  // The logged-in user (a folder name of at most ten characters) and the
  // profile folder, "users/" followed by the name.
  std::string user_name;
  std::string dir_name;

  Configuration config;
  ShownTexts shown;
  ScanState scan;
  SentenceBuffer sentence;
  UsageLogFile log;
  UnreadableLogs unreadable_logs;
  LeftOutFiles left_out_files;
  FailureNotice dictionary_notice;
  Prediction prediction;
  JournalState journal;
  SpeechState speech;
  SwitchInput input;

 private:
  BoardView* view_;
  const BuildProfile* build_;
};

// Prediction fields `from` to `to` emptied; the lock is held.
void clear_fields(Board& board, int from, int to);
