// The progress report as text for clinicians and scripts.
#pragma once

#include <string>

#include "engine/progress/report.h"

// One JSON object: user, days (oldest first) and advice.
std::string report_json(const ProgressReport& r);
// One line a day, headed by the field names of the JSON days; an empty cell
// where the JSON has null.
std::string report_csv(const ProgressReport& r);
// "2026-12-21".
std::string iso_date(std::chrono::year_month_day day);
// A number as the JSON and the CSV write it: at most three decimals, always
// with a decimal point, whatever the locale.
std::string plain_number(double value);
// A number for people to read: rounded to `decimals` (0 to 3), without
// trailing zeros ("2", "2.5", "0.25"), whatever the locale.
std::string short_number(double value, int decimals);
// The figures of one day for people, a line each.
std::string day_summary(const DayFigures& day);
