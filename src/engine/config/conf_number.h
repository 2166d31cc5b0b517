// The one reader of the numbers of aac.conf: each setting's value read as the
// board has always read it (the row's NumberReading), in milliseconds for
// seconds and as a count for a whole number.
#pragma once

#include <optional>
#include <string_view>

#include "engine/settings/setting_table.h"

// The value of `row` that `value` gives; nothing when the board ignores it.
// A `leading` reading is never refused (see leading_number).
std::optional<int> read_number(const SettingRow& row, std::string_view value);

// The longest beginning of `word` that reads as a decimal number; 0 when the
// word does not begin with one. Only plain decimal notation counts: no "inf",
// "nan" or hexadecimal; a word ends at a NUL byte.
double leading_number(std::string_view word);

bool is_digit(char c);
