// The one reader of aac.conf. It reads the pairs of the file in order, each
// value as its setting's row in the table says, into a Configuration, and
// tells what it found that it could not take. The board reads its file with
// it and says what it found on standard error; the settings window judges a
// file with it, so that it shows every line the board would refuse.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/config/config.h"
#include "engine/settings/setting_table.h"

enum class FindingKind {
  // A value the board does not take; the setting gets its default.
  ignored,
  // A pair that makes the board refuse the whole file.
  refuses_file,
  // A key alone at the end of the file.
  without_value,
  // A dwell time beyond the longest, held at the longest.
  held,
  // Groups that sound alike under `cue first`, spelled out instead.
  cue_collision,
};

struct ConfFinding {
  FindingKind kind;
  // The bytes of the pair (or the key alone) in the text; for a collision of
  // groups, empty.
  std::size_t begin = 0;
  std::size_t end = 0;
  // Where its value begins (`end` for a key alone).
  std::size_t value_begin = 0;
  // The setting it belongs to; none for a key that only looks like a group's.
  const SettingRow* row = nullptr;
  // What the board says of it on standard error; empty for a pair that
  // refuses the file, which is said in the usage log (`result`).
  std::string said;
  int result = conf_ok;
};

enum class ReadUntil {
  // As the board reads: the first pair that refuses the file ends the reading.
  first_refusal,
  // As the window judges: every pair is read, those that refuse the file
  // left out.
  end,
};

struct ConfReading {
  Configuration config;
  // conf_ok, or the result of the first pair that refuses the file.
  int result = conf_ok;
  // For each row of the table, the last value the file gives it as written
  // (a choice in the table's writing, a sticky choice kept once given);
  // nothing where the file gives none.
  std::array<std::optional<std::string>, setting_table.size()> given;
};

using FindingSink = std::function<void(const ConfFinding&)>;

// Reads `text` over `start` (whose groups start again from the defaults;
// the other settings keep what they hold unless the file sets them), telling
// `found` each finding in the order of the file.
ConfReading read_conf(std::string_view text, const Configuration& start, ReadUntil until, const FindingSink& found);

// The row that `key` names as the reader matches keys (in any case, up to a
// NUL byte; a group by "label" and its digit); none for another key.
const SettingRow* row_of_key(const std::string& key);
