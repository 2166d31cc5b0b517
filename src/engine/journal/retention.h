// Keeps the journal folder bounded: the files of days too long ago go.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// Removes the journal files in `folder` named for a day more than `days`
// days before `today` that have at least `days` later journal days after
// them; other files are left alone. The clock alone is no proof of the date
// (a flat clock battery, a date set wrong once): a clock years ahead, for
// however many starts, must not take the history with it, and the folder
// still never holds more than `days` days beyond those of the last `days`
// days. A clock earlier than the newest day is said on standard error.
void remove_old_journals(const std::string& folder, int days, std::chrono::year_month_day today);

// How many journal files remove_old_journals would remove.
std::size_t old_journal_count(const std::string& folder, int days, std::chrono::year_month_day today);
