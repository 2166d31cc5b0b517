/*
 * Carries one board from login to clean-up by handing itself to the engine's free functions, which
 * work on its shared state. The calls go start(), begin(), scan_until_stopped(), end(). The
 * journal opened in begin() is closed in end(), once the scan has returned.
 */
#include "engine/board/board.h"

#include <sys/stat.h>

#include "engine/config/profile.h"
#include "engine/logs/personal_dictionary.h"
#include "engine/logs/retention.h"
#include "engine/scanning/scanner.h"

// The view and the build profile are kept as pointers, so both must outlive the board or be
// replaced first.
Board::Board(const std::filesystem::path& working_directory, BoardSurfaces surfaces, const BuildProfile& build)
    : dir(working_directory, surfaces.runner, &stop),
      trace(std::move(surfaces.trace)),
      log(working_directory),
      journal(std::move(surfaces.journal_clock)),
      input(std::move(surfaces.dwell_sleep), surfaces.switch_clock),
      view_(&surfaces.view),
      build_(&build) {}

int Board::start(const std::string& name, std::time_t now) {
  user_name = name;
  dir_name = profile_folder(name);
  std::string logdir = dir_name + "/logs/";
  mkdir(dir.at(logdir).c_str(), 0755);
  maintain_userlogs(dir, trace, logdir);
  touch_dictionary(*this, logdir + "dict.txt");
  // Opened before aac.conf is read, so that log_conf_error() has a log to write a refusal into.
  log.open(logdir + log_file_name(now));

  int response = read_conf_file(config, dir, "aac.conf");
  log_conf_error(log, response);
  return response;
}

void Board::begin() {
  if (build().stereo_shift) shift_stereo(*this, "L");
  trace("Intial Shifted stereo to the left .......................\n");
  scan.scan_mode = Stage::groups;
  start_journal(*this, dir_name);
}

// Both ends are included; nothing is cleared when `from` exceeds `to`.
void clear_fields(Board& board, int from, int to) {
  for (int n = from; n <= to; ++n) board.show_text(widget::field(n), "");
}

void Board::scan_until_stopped() { button_selection(*this); }

void Board::end() {
  close_journal(*this);
  // The scanner and every program it ran have ended: nothing writes a
  // scratch file after the clean-up, which may now start programs again.
  stop.clear();
  dir.run_shell("sh clean.sh");
}
