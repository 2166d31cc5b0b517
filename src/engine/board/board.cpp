/*
 * Builds one board from the surfaces it is given, wires its events to the journal, the usage log
 * and the trace, and brackets the scan. start() must come before begin(), because the journal's
 * opening record is made from the profile folder and configuration that start() sets.
 * scan_until_stopped() then runs the passes, and end() shuts down what begin() started. What
 * happens during the scan reaches the records only as events, so the scanning code calls none of
 * them itself.
 */
#include "engine/board/board.h"

#include <sys/stat.h>

#include "engine/config/profile.h"
#include "engine/logs/retention.h"
#include "engine/scanning/offer.h"
#include "engine/scanning/scanner.h"
#include "engine/scanning/switch_reach_notice.h"
#include "engine/scanning/trace_listener.h"

// Members are made in the order the class declares them, not the order written here. The lambdas
// read the configuration and the scan when they are called, so speech gets the dwell of the stage
// the scan is in at that moment.
Board::Board(const std::filesystem::path& working_directory, BoardSurfaces surfaces, const BuildProfile& build)
    : dir_(working_directory, surfaces.runner, &stop_),
      trace_(std::move(surfaces.trace)),
      log_(working_directory),
      dictionary_(dir_, stop_, unreadable_logs_, left_out_files_),
      prediction_({dir_, log_, trace_, stop_, unreadable_logs_, left_out_files_}),
      journal_(std::move(surfaces.journal_clock), dir_),
      speech_(
          dir_, [this] { return stage_dwell_ms(config_, scan_.stage); }, build.stereo_shift),
      input_({stop_, config_.switch_settings, config_.wait_time, [this] { events_.tell({BoardEventKind::pressed}); },
              [this] {
                // The stage and position travel inside the event, so a listener records what was
                // on offer when the press was taken.
                events_.tell({BoardEventKind::press_taken, scan_.stage, position_on_offer(scan_)});
              },
              [this] { tell_switch_reach(parts_); }},
             std::move(surfaces.dwell_sleep), surfaces.switch_clock),
      parts_(surfaces.view, build, config_, shown_, scan_, sentence_, log_, events_, speech_, input_, prediction_,
             dictionary_, trace_, stop_, dir_name_) {
  events_.listen([this](const BoardEvent& event) { tell_journal(event); });
  events_.listen([this](const BoardEvent& event) { tell_usage_log(event); });
  events_.listen(TraceListener(trace_, config_.wait_time));
}

// The chosen and sentence_changed events must carry a sentence, as it is dereferenced unchecked.
// Kinds the journal leaves out are listed instead of defaulted, so a compiler's switch warning can
// point out a new one.
void Board::tell_journal(const BoardEvent& event) {
  switch (event.kind) {
    case BoardEventKind::offered: journal_.item_offered(); break;
    case BoardEventKind::pressed: journal_.switch_pressed(); break;
    case BoardEventKind::press_taken: journal_.press(static_cast<int>(event.stage), event.position); break;
    case BoardEventKind::chosen: journal_.selection(event.chosen, *event.sentence); break;
    case BoardEventKind::sentence_changed: journal_.sentence_changed(*event.sentence, config_.spell_mode == 1); break;
    case BoardEventKind::rest: journal_.rest(); break;
    case BoardEventKind::wake: journal_.wake(); break;
    case BoardEventKind::log_line:
    case BoardEventKind::scan_begins:
    case BoardEventKind::prefix_choice_begins:
    case BoardEventKind::prefix_choice_ends:
    case BoardEventKind::sound_to_right:
    case BoardEventKind::sound_to_left: break;
  }
}

void Board::tell_usage_log(const BoardEvent& event) {
  if (event.kind == BoardEventKind::log_line) log_.write_line(event.format, event.text);
}

// Speech was given its own stereo setting when it was made; telling only the parts would leave the
// two in disagreement.
void Board::set_build(const BuildProfile& build) {
  parts_.set_build(build);
  speech_.set_stereo_shift(build.stereo_shift);
}

void Board::set_user(const std::string& name, const std::string& folder) {
  user_name_ = name;
  dir_name_ = folder;
}

// The order matters: the log folder's path needs the user, and the folder must exist before the
// dictionary and the day's log are put in it. A folder that is already there makes mkdir fail,
// which is ignored.
int Board::start(const std::string& name, std::time_t now) {
  set_user(name, profile_folder(name));
  std::string logdir = dir_name_ + "/logs/";
  mkdir(dir_.at(logdir).c_str(), 0755);
  maintain_userlogs(dir_, trace_, logdir);
  dictionary_.touch(logdir + "dict.txt");
  log_.open(logdir + log_file_name(now));

  // Read after the log is opened, so that a refusal has somewhere to be written.
  int response = read_conf_file(config_, dir_, "aac.conf");
  log_conf_error(log_, response);
  return response;
}

JournalStart Board::journal_start() const {
  JournalStart setup;
  setup.build = std::string(build().name);
  setup.waited_dwell_ms = waited_dwell_ms(config_.wait_time);
  setup.spelling = config_.spell_mode == 1;
  for (std::size_t i = 0; i < config_.label.size(); ++i) setup.groups += (i == 0 ? "" : " ") + config_.label[i];
  setup.hold_ms = config_.switch_settings.hold_ms;
  setup.debounce_ms = config_.switch_settings.debounce_ms;
  setup.rest_cycles = config_.switch_settings.rest_cycles;
  setup.cue = std::string(cue_name(config_.group_settings.cue));
  setup.waited_group_dwell_ms = waited_dwell_ms(stage_dwell_ms(config_, Stage::groups));
  setup.next_words = config_.next_words;
  return setup;
}

void Board::begin() {
  speech_.start_speaker();
  if (build().stereo_shift) speech_.shift_stereo("L");
  events_.tell({BoardEventKind::scan_begins});
  scan_.stage = Stage::groups;
  journal_.start(dir_name_, config_.journal_days, journal_start());
}

void Board::scan_until_stopped() { run_scan(parts_); }

// Call this only once the scan has returned: clearing the stop sooner would withdraw the request
// the scan is waiting to see.
void Board::end() {
  speech_.stop_speaker();
  journal_.close();
  // The scanner and every program it ran have ended: nothing writes a
  // scratch file after the clean-up, which may now start programs again.
  stop_.clear();
  dir_.run_shell("sh clean.sh");
}
