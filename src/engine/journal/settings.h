// The journal's one setting, "journal_days N" in aac.conf: how many days of
// journal files the board keeps; 0 turns the journal off.
#pragma once

#include <string>

#include "engine/settings/setting_table.h"

inline constexpr int default_journal_days = default_whole("journal_days");

// The setting's value; a value that is no whole number of days from 0 to
// 100000 gives the default, and says so on standard error.
int journal_days_from(const std::string& value);
