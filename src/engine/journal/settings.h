// The journal's one setting, "journal_days N" in aac.conf: how many days of
// journal files the board keeps; 0 turns the journal off.
#pragma once

#include <string>

inline constexpr int default_journal_days = 400;

// The setting's value; a value that is no whole number of days from 0 to
// 100000 gives the default, and says so on standard error.
int journal_days_from(const std::string& value);
