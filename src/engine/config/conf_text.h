// The text of an aac.conf as the settings window edits it: the pairs that the
// board's reader sees, the value it takes for a setting, and the same text
// with new values put in, every byte that the window does not own (other
// keys, their values, the order, the case of keys, line breaks) as it was.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/settings/setting_table.h"

// A key and its value as the reader pairs them, each cut as the reader cuts
// a word, and where the whole value word stands in the text.
struct ConfPair {
  std::string key;
  std::string value;
  std::size_t value_begin = 0;
  std::size_t value_end = 0;
};

std::vector<ConfPair> conf_pairs(std::string_view text);

// The words of a choice, in the table's order.
std::vector<std::string_view> choices_of(const SettingRow& row);

// Whether the reader takes `pair` as a value of `row`: a group by its key's
// first six characters, any other setting by its whole key, in any case.
bool pair_sets(const ConfPair& pair, const SettingRow& row);

// The value the board takes for `row` from `text`: the last one given (a
// choice in lower case), a sticky choice once given, the default when none.
std::string value_in(std::string_view text, const SettingRow& row);

// `text` with each (key, value) in force: every pair of the key gets the
// value in place of its own, and a key that has none gets a line of its own
// at the end, unless its value is the default. Each value is one word that
// check_value accepted.
std::string with_values(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& values);
