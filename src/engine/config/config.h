// The board configuration read from aac.conf: the ten letter groups, the mode
// and the dwell time.
#pragma once

#include <array>
#include <istream>
#include <string>
#include <string_view>

#include "engine/journal/settings.h"
#include "engine/model/group_settings.h"
#include "engine/model/stage.h"
#include "engine/settings/setting_table.h"
#include "engine/switch/settings.h"

class UsageLogFile;
class WorkingDirectory;

// The groups' defaults, from the table: group 1 first, group 10 last.
inline constexpr std::array<const char*, 10> default_labels = [] {
  std::array<const char*, 10> labels{};
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = setting_table[first_group_row + i].default_value.data();
  return labels;
}();

struct Configuration {
  // Entry i is shown on group button i; each holds at most five characters.
  std::array<std::string, 10> label{default_labels[0], default_labels[1], default_labels[2], default_labels[3],
                                    default_labels[4], default_labels[5], default_labels[6], default_labels[7],
                                    default_labels[8], default_labels[9]};
  // 1 in spell mode (letters go straight into the sentence), 0 in word mode.
  int spell_mode = 0;
  // How long each item stays on offer, in milliseconds.
  int wait_time = default_ms("time");
  SwitchSettings switch_settings;
  GroupSettings group_settings;
  int journal_days = default_journal_days;
  // How many words the row of next words offers; 0: no such row.
  int next_words = 0;
  // The recalled sentences ranked by how recently and how often they were
  // said, and narrowed to a kept prefix, rather than by count alone.
  bool recall_by_recency = false;
  // The predictions offer first the words that followed the previous word.
  bool words_in_context = false;
  // The board's text in points at the window's smallest size, growing with
  // the window; 0: the board's own text, which keeps its size.
  int text_points = 0;
  // The board fills the screen.
  bool full_screen = false;
};

// How long an item of `stage` stays on offer: the groups' own dwell where it
// is set, else `wait_time`.
int stage_dwell_ms(const Configuration& config, Stage stage);

// Results of read_conf_file.
inline constexpr int conf_ok = 1;
inline constexpr int conf_cannot_open = -1;
inline constexpr int conf_bad_label = -2;
inline constexpr int conf_bad_mode = -3;

// Reads into `config`, whose labels start again from the defaults; the other
// settings keep what they hold unless the file sets them.
int read_conf_file(Configuration& config, const std::string& file_name);
// The file `name` of the working directory `dir` read into `config` as
// read_conf_file reads it; a file that `dir` withholds (one the login could
// not replace with the user's) holds someone else's settings, so none are
// found there.
int read_conf_file(Configuration& config, const WorkingDirectory& dir, const std::string& name);
// read_conf_file over text already open; the same results but conf_cannot_open
// only for a stream that fails while it is read.
int read_conf_stream(Configuration& config, std::istream& in);
// read_conf_file over the file's text.
int read_conf_text(Configuration& config, std::string_view text);

// Writes the line of the usage log that says why the configuration was
// refused; nothing for conf_ok.
void log_conf_error(UsageLogFile& log, int response);
int is_label(const std::string& str);
int set_label(Configuration& config, const std::string& var, const std::string& val);
