#include "engine/config/config.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <strings.h>

#include "engine/journal/settings.h"
#include "engine/logs/usage_log.h"
#include "engine/model/group_announcement.h"
#include "engine/prediction/next_row_setting.h"
#include "engine/settings/setting_table.h"
#include "engine/switch/settings.h"
#include "engine/switch/wiring.h"
#include "engine/system/files.h"
#include "engine/system/text.h"
#include "engine/system/working_directory.h"

namespace {

// A word of the file keeps at most this many characters; the rest of a longer
// word is dropped, so keys and values stay paired.
constexpr std::size_t word_width = 29;
// A minute on one item is already far more than any scanning user needs.
constexpr int longest_dwell_seconds = highest_whole("time");
constexpr int shortest_dwell_seconds = static_cast<int>(setting_row("time").lowest);

bool read_word(std::string_view text, std::size_t& at, std::string& word) {
  auto next = next_word(text, at);
  if (!next) return false;
  word = next->substr(0, word_width);
  return true;
}

bool same_text(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The longest beginning of `word` that reads as a decimal number; 0 when the
// word does not begin with one. Only plain decimal notation counts: no "inf",
// "nan" or hexadecimal.
double leading_number(const std::string& word) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    return i - start;
  };
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t whole = digits();
  std::size_t fraction = 0;
  if (i < word.size() && word[i] == '.') {
    std::size_t point = i++;
    fraction = digits();
    if (fraction == 0) i = point;
  }
  if (whole == 0 && fraction == 0) return 0;
  std::size_t mantissa_end = i;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (digits() == 0) i = mantissa_end;
  }
  // The toolkit sets the user's locale, whose decimal separator may be a
  // comma; the file's numbers always use a point.
  double number = 0;
  const char* first = word.data();
  if (*first == '+') ++first;
  auto [end, error] = std::from_chars(first, word.data() + i, number);
  if (error == std::errc::result_out_of_range) return word[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  return number;
}

// Seconds to milliseconds; anything below one second gives one second, and a
// dwell longer than a person could mean (the scan would stand still) is held
// at the longest one, and said on standard error.
int dwell_from_seconds(double seconds, const std::string& value) {
  if (!(seconds >= shortest_dwell_seconds)) return shortest_dwell_seconds * 1000;
  if (seconds > longest_dwell_seconds) {
    std::fprintf(stderr, "kivo: the dwell time %s in aac.conf is longer than %d seconds; %d seconds are used\n",
                 value.c_str(), longest_dwell_seconds, longest_dwell_seconds);
    return longest_dwell_seconds * 1000;
  }
  return static_cast<int>(std::trunc(seconds * 1000));
}

// Groups that would sound alike under cue first are spelled out instead; the
// carer is told which, once for each first character they share.
void report_cue_collisions(const Configuration& config) {
  if (config.group_settings.cue != GroupCue::first) return;
  std::array<bool, 10> told{};
  for (std::size_t g = 0; g < config.label.size(); ++g) {
    if (told[g] || !first_cue_collides(config.label, g)) continue;
    std::string cue = first_character_cue(config.label[g]);
    std::string groups;
    for (std::size_t h = g; h < config.label.size(); ++h) {
      if (!first_cue_collides(config.label, h) || first_character_cue(config.label[h]) != cue) continue;
      told[h] = true;
      groups += (groups.empty() ? "" : ", ") + std::to_string(h + 1) + " \"" + config.label[h] + "\"";
    }
    std::fprintf(stderr, "kivo: aac.conf: cue first: groups %s all begin with \"%s\"; they are spelled out\n",
                 groups.c_str(), cue.c_str());
  }
}

void store_default_labels(Configuration& config) {
  for (std::size_t i = 0; i < config.label.size(); ++i) config.label[i] = default_labels[i];
}

}  // namespace

int is_label(const std::string& str) { return str.size() >= 5 && strncasecmp(str.c_str(), "label", 5) == 0 ? 1 : 0; }

int set_label(Configuration& config, const std::string& var, const std::string& val) {
  char selector = var.size() > 5 ? var[5] : '\0';
  // A stored file's group is taken as boards have always taken it; the
  // settings window refuses what cannot be shown or said (a small letter, a
  // letter beyond A to Z) before it is written.
  if (selector < '0' || selector > '9' || val.size() > group_width) return -1;
  int entry = selector == '0' ? 9 : selector - '1';
  config.label[entry] = val;
  return 1;
}

int read_conf_file(Configuration& config, const std::string& file_name) {
  store_default_labels(config);

  // Only a regular file is a configuration; a folder or a named pipe named
  // aac.conf cannot be opened, and opening never waits.
  auto content = read_regular_file(file_name);
  if (!content) return conf_cannot_open;
  return read_conf_text(config, *content);
}

int read_conf_file(Configuration& config, const WorkingDirectory& dir, const std::string& name) {
  if (!dir.withholds(name)) return read_conf_file(config, dir.at(name));
  store_default_labels(config);
  return conf_cannot_open;
}

int read_conf_stream(Configuration& config, std::istream& in) {
  return read_conf_text(config, std::string(std::istreambuf_iterator<char>(in), {}));
}

int read_conf_text(Configuration& config, std::string_view text) {
  store_default_labels(config);
  std::string key, value;
  std::size_t at = 0;
  // A key standing alone at the end of the file has no value and is ignored.
  while (read_word(text, at, key)) {
    if (!read_word(text, at, value)) {
      report_switch_key_without_value(key);
      report_switch_wiring_without_value(key);
      report_group_key_without_value(key);
      report_next_row_key_without_value(key);
      break;
    }
    if (is_label(key) == 1) {
      if (set_label(config, key, value) != 1) return conf_bad_label;
    }
    if (same_text(key, "mode")) {
      if (same_text(value, "spell")) {
        config.spell_mode = 1;
      } else if (!same_text(value, "word")) {
        return conf_bad_mode;
      }
    }
    if (same_text(key, "time")) config.wait_time = dwell_from_seconds(leading_number(value), value);
    read_switch_setting(config.switch_settings, key, value);
    read_switch_wiring(config.switch_settings.wiring, key, value);
    read_group_setting(config.group_settings, key, value);
    if (same_text(key, "journal_days")) config.journal_days = journal_days_from(value);
    read_next_row_setting(config.next_words, key, value);
  }
  report_cue_collisions(config);
  return conf_ok;
}

int stage_dwell_ms(const Configuration& config, Stage stage) {
  return stage == Stage::groups ? group_dwell_ms(config.group_settings, config.wait_time) : config.wait_time;
}

void log_conf_error(UsageLogFile& log, int response) {
  switch (response) {
    case conf_cannot_open: log.write_line("Error: Can not open config file %s\n", "aac.conf"); break;
    case conf_bad_label: log.write_line("%s", "Error: In config file => Wrong definition of label\n"); break;
    case conf_bad_mode: log.write_line("%s", "Error: In config file => Invalid mode given\n"); break;
    default: break;
  }
}
