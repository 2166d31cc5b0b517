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

#include "engine/config/config.h"
#include "engine/journal/journal.h"
#include "engine/logs/log_folder.h"
#include "engine/logs/personal_dictionary.h"
#include "engine/logs/usage_log.h"
#include "engine/model/sentence_buffer.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/board_events.h"
#include "engine/scanning/board_parts.h"
#include "engine/scanning/scan_model.h"
#include "engine/speech/speech.h"
#include "engine/switch/input.h"
#include "engine/system/build_profile.h"
#include "engine/system/capped_file.h"
#include "engine/system/stop_request.h"
#include "engine/system/trace.h"
#include "engine/system/working_directory.h"
#include "engine/view/shown.h"
#include "engine/view/view.h"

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
  // Once the board is shown: the persistent speaker starts, the sound goes
  // to the left channel (stereo-shift build) and the journal records the
  // start. The scan then begins at the groups.
  void begin();
  // Runs passes until a stop is requested (the scanning thread's body).
  void scan_until_stopped();
  // After the scan has ended: the persistent speaker is stopped and waited
  // for, the journal records the close, the stop is withdrawn and clean.sh
  // removes the scratch files.
  void end();

  BoardView& view() const { return parts_.view(); }
  // The board shown through another view from now on (one that wraps the
  // first, say).
  void set_view(BoardView& view) { parts_.set_view(view); }
  const BuildProfile& build() const { return parts_.build(); }
  void set_build(const BuildProfile& build);
  // Shows `text` on a label or field and keeps it as what the board shows;
  // the view's lock is held.
  void show_text(WidgetRef w, const std::string& text) { parts_.show_text(w, text); }

  // The logged-in user (a folder name of at most ten characters) and the
  // profile folder, "users/" followed by the name; start() sets them, a
  // board that is not started (the simulator's, a test's) is given them.
  const std::string& user_name() const { return user_name_; }
  const std::string& dir_name() const { return dir_name_; }
  void set_user(const std::string& name, const std::string& folder);

  // The parts of the board, each with its own interface.
  StopRequest& stop() { return stop_; }
  const StopRequest& stop() const { return stop_; }
  WorkingDirectory& dir() { return dir_; }
  const WorkingDirectory& dir() const { return dir_; }
  const Tracer& trace() const { return trace_; }
  Configuration& config() { return config_; }
  const ShownTexts& shown() const { return shown_; }
  SwitchInput& input() { return input_; }
  Speech& speech() { return speech_; }
  Prediction& prediction() { return prediction_; }
  Journal& journal() { return journal_; }
  UsageLogFile& usage_log() { return log_; }
  PersonalDictionary& dictionary() { return dictionary_; }
  // The log folder's files that have been said unreadable or past the cap.
  UnreadableLogs& unreadable_logs() { return unreadable_logs_; }
  LeftOutFiles& left_out_files() { return left_out_files_; }
  // Where the scan is, and the sentence: the simulator reads them to learn
  // what is on offer, the tests and benchmarks set a stage up in them.
  ScanModel& scan() { return scan_; }
  SentenceBuffer& sentence() { return sentence_; }
  // What happens on the board; the journal and the usage log listen from
  // the start, others (the simulator, the tests) may listen before the scan
  // begins.
  BoardEvents& events() { return events_; }
  // What the scanning stages and the selection handler work on.
  BoardParts& parts() { return parts_; }
  // What the journal's start line records: the build and the configuration.
  JournalStart journal_start() const;

 private:
  // Declared first: the parts below are made with them.
  StopRequest stop_;
  WorkingDirectory dir_;
  Tracer trace_;

  std::string user_name_;
  std::string dir_name_;

  // The journal hears what happens on the board; the usage log, the lines
  // the scan writes.
  void tell_journal(const BoardEvent& event);
  void tell_usage_log(const BoardEvent& event);

  Configuration config_;
  ShownTexts shown_;
  ScanModel scan_;
  SentenceBuffer sentence_;
  UsageLogFile log_;
  UnreadableLogs unreadable_logs_;
  LeftOutFiles left_out_files_;
  PersonalDictionary dictionary_;
  Prediction prediction_;
  Journal journal_;
  BoardEvents events_;
  Speech speech_;
  SwitchInput input_;
  BoardParts parts_;
};
