// The settings window's judgement of any aac.conf against the board's own
// reading: a file the board refuses is shown as refused, the fields show
// what the board takes, and the mended file is one the board takes with the
// same settings; then a save of changed values is read with exactly those
// values changed.
#include <string>
#include <utility>
#include <vector>

#include "engine/config/conf_reader.h"
#include "engine/config/conf_text.h"
#include "engine/config/setting_value.h"
#include "engine/config/settings_judgement.h"
#include "fuzz_check.h"

namespace {

ConfReading board(const std::string& text) { return read_conf(text, Configuration{}, ReadUntil::first_refusal, {}); }

// Every setting the board takes, as one text to compare.
std::string settings_of(const Configuration& c) {
  std::string out = std::to_string(c.wait_time) + ' ' + std::to_string(c.spell_mode) + ' ' +
                    std::to_string(static_cast<int>(c.group_settings.cue)) + ' ' +
                    std::to_string(c.group_settings.dwell_ms) + ' ' + std::to_string(c.switch_settings.hold_ms) + ' ' +
                    std::to_string(c.switch_settings.debounce_ms) + ' ' +
                    std::to_string(c.switch_settings.rest_cycles) + ' ' + std::to_string(c.next_words) + ' ' +
                    std::to_string(c.journal_days);
  for (const auto& label : c.label) out += '|' + label;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string choices = input.ConsumeBytesAsString(2);
  std::string text = input.ConsumeRemainingBytesAsString();
  ConfReading read = board(text);
  SettingsJudgement judged = judge_settings(text);
  FUZZ_CHECK(judged.board_refuses == (read.result != conf_ok));
  FUZZ_CHECK(judged.lines.size() <= most_judged_lines && judged.lines.size() <= judged.lines_found);
  bool listed = false;
  for (const auto& line : judged.lines) listed = listed || line.kind == FindingKind::refuses_file;
  FUZZ_CHECK(listed == judged.board_refuses || judged.lines_found > most_judged_lines);

  std::string mended = mended_settings(text);
  ConfReading after_mend = board(mended);
  FUZZ_CHECK(after_mend.result == conf_ok);
  FUZZ_CHECK(settings_of(after_mend.config) == settings_of(judged.config));
  FUZZ_CHECK(judge_settings(mended).lines_found == 0);

  // The window edits the file as it is when the board takes it, else mended.
  std::string edited = judged.board_refuses || (!choices.empty() && choices[0] & 1) ? mended : text;
  SettingsJudgement shown = judge_settings(edited);
  Configuration expected = board(edited).config;
  std::vector<std::pair<std::string_view, std::string>> values;
  unsigned pick = choices.size() > 1 ? static_cast<unsigned char>(choices[1]) : 0;
  auto change = [&](std::string_view key, const std::string& value) {
    const SettingRow& row = setting_row(key);
    if (value == shown.values[static_cast<std::size_t>(&row - setting_table.data())]) return;
    FUZZ_CHECK(check_value(row, value).empty());
    values.emplace_back(key, value);
  };
  if (pick & 1) change("time", "2.5"), expected.wait_time = 2500;
  if (pick & 2) change("mode", "spell"), expected.spell_mode = 1;
  if (pick & 4) change("hold", "0.3"), expected.switch_settings.hold_ms = 300;
  if (pick & 8) change("next", "4"), expected.next_words = 4;
  if (pick & 16) change("label3", "XY#"), expected.label[2] = "XY#";
  if (pick & 32) change("journal_days", "40"), expected.journal_days = 40;
  if (pick & 64) change("cue", "first"), expected.group_settings.cue = GroupCue::first;
  if (pick & 128) change("time_groups", "1.5"), expected.group_settings.dwell_ms = 1500;
  std::string written = with_values(edited, values);
  ConfReading saved = board(written);
  FUZZ_CHECK(saved.result == conf_ok);
  FUZZ_CHECK(settings_of(saved.config) == settings_of(expected));
  return 0;
}
