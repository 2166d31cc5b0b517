// The setting "next N" of aac.conf: how many words the row of next words
// offers at the start of a sentence and after each word; 0 turns the row off.
#pragma once

#include <string>

#include "engine/settings/setting_table.h"

inline constexpr int next_words_limit = highest_whole("next");

// True when `key` is "next" (in any case): `next_words` takes the value; a
// value that is no whole number from 0 to 4 turns the row off and is said on
// standard error, naming the key and the value.
bool read_next_row_setting(int& next_words, const std::string& key, const std::string& value);
// "next" standing alone at the end of the file is said too.
void report_next_row_key_without_value(const std::string& key);
