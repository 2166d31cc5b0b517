/*
 * Fills a Configuration from a file, a stream or a text, and writes the reason for a refusal to
 * the usage log. The file and stream forms both end in read_conf_text, which leaves the parsing to
 * read_conf and passes on what each finding says as a notice.
 */
#include "engine/config/config.h"

#include <iterator>
#include <strings.h>
#include <utility>

#include "engine/config/conf_reader.h"
#include "engine/logs/log_line.h"
#include "engine/logs/usage_log.h"
#include "engine/system/files.h"
#include "engine/system/notice.h"
#include "engine/system/working_directory.h"

namespace {

void store_default_labels(Configuration& config) {
  for (std::size_t i = 0; i < config.label.size(); ++i) config.label[i] = default_labels[i];
}

}  // namespace

// Tests the first five characters only; whether a group digit follows is for set_label to check.
int is_label(const std::string& str) { return str.size() >= 5 && strncasecmp(str.c_str(), "label", 5) == 0 ? 1 : 0; }

int set_label(Configuration& config, const std::string& var, const std::string& val) {
  char selector = var.size() > 5 ? var[5] : '\0';
  if (selector < '0' || selector > '9' || val.size() > group_width) return -1;
  // Keys run from 1 to 9 and then 0, entries from 0 to 9: '3' gives entry 2 and '0' gives entry 9.
  int entry = selector == '0' ? 9 : selector - '1';
  config.label[entry] = val;
  return 1;
}

int read_conf_file(Configuration& config, const std::string& file_name) {
  // Comes before the opening, so that a failure leaves the default groups and not those of an
  // earlier reading.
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
  auto reading =
      read_conf(text, config, ReadUntil::first_refusal, [](const ConfFinding& finding) { give_notice(finding.said); });
  // Happens on a refusal too, so the caller must go by the result and not by whether `config`
  // changed.
  config = std::move(reading.config);
  return reading.result;
}

int stage_dwell_ms(const Configuration& config, Stage stage) {
  return stage == Stage::groups ? group_dwell_ms(config.group_settings, config.wait_time) : config.wait_time;
}

void log_conf_error(UsageLogFile& log, int response) {
  switch (response) {
    case conf_cannot_open: log.write_line(conf_unopened_line_format, "aac.conf"); break;
    case conf_bad_label: log.write_line(whole_line_format, conf_bad_label_line); break;
    case conf_bad_mode: log.write_line(whole_line_format, conf_bad_mode_line); break;
    default: break;
  }
}
