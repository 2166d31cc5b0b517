// The setting "next N" of aac.conf: how many words the row of next words
// offers at the start of a sentence and after each word; 0 turns the row off.
// The one reader of aac.conf (conf_reader.h) reads it.
#pragma once

#include <string>

#include "engine/settings/setting_table.h"

inline constexpr int next_words_limit = highest_whole("next");
