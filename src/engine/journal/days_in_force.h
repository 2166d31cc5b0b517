// A lowered "journal_days" removes journal days only once it has been in
// force at a whole start before: a typo mended at the next visit loses
// nothing. The days in force at the last start are kept beside the journal
// folder, in ".journal-days-in-force" of the person's folder: the journal
// folder holds days only, and logs/ only logs.
#pragma once

#include <chrono>
#include <string>

// Removes the old journal files of `folder` as remove_old_journals does, by
// the larger of `days` and the days in force at the last start (`days` when
// no start has recorded them), then records `days` as in force.
void remove_journals_past_days_in_force(const std::string& folder, int days, std::chrono::year_month_day today);

// Records `days` as in force when no start has recorded any yet: a file
// edited before the board has ever started with it keeps what it keeps now
// (the settings window, as it lowers the days).
void record_days_in_force_unless_known(const std::string& folder, int days);
