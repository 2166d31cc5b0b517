// Keeps the journal folder bounded: the files of days too long ago go.
#pragma once

#include <chrono>
#include <string>

// Removes the journal files in `folder` named for a day more than `days`
// days before `today`; other files are left alone.
void remove_old_journals(const std::string& folder, int days, std::chrono::year_month_day today);
