// The journal's one setting, "journal_days N" in aac.conf: how many days of
// journal files the board keeps; 0 turns the journal off. The one reader of
// aac.conf (conf_reader.h) reads it.
#pragma once

#include <string>

#include "engine/settings/setting_table.h"

inline constexpr int default_journal_days = default_whole("journal_days");
