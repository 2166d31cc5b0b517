// An aac.conf as the settings window shows it, judged by the board's own
// reader (conf_reader.h) in one pass over the text: the value each setting's
// field shows, every line the board would refuse or ignore, and the same
// text mended so that the board reads it whole.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/config/conf_reader.h"
#include "engine/settings/setting_table.h"

// A line of the file that the board would not take as written.
struct JudgedLine {
  FindingKind kind;
  // Counted from 1.
  std::size_t line;
  // The pair as written, every byte that cannot be shown as an escape, cut
  // to a length that fits the window.
  std::string shown;
  // Why: the board's own words.
  std::string why;
};

struct SettingsJudgement {
  // For each row of the table, what its field shows: the last value the
  // file gives, else the default.
  std::array<std::string, setting_table.size()> values;
  // The board refuses the whole file ("Brain overflow!") while any line of
  // `refusing` is in it.
  bool board_refuses = false;
  // The lines that refuse the file, ignore a value or a key without value,
  // in the order of the file; at most `most_judged_lines`, of `lines_found`.
  std::vector<JudgedLine> lines;
  std::size_t lines_found = 0;
  // What the board says of groups that sound alike under `cue first`.
  std::vector<std::string> collisions;
  // The settings the board takes from the file, the refusing lines left out.
  Configuration config;
};

inline constexpr std::size_t most_judged_lines = 200;

SettingsJudgement judge_settings(std::string_view text);

// `text` with what the board would not take mended, every other byte as it
// was: a pair that refuses the file and a key without value taken out, an
// ignored value replaced by the default that the board takes in its place.
// The board reads the result without a refusal and with the settings it
// took from `text`.
std::string mended_settings(std::string_view text);

// Whether the board reads `text` without refusing it.
bool board_takes(std::string_view text);
