/*
 * Delays a lowered number of days by one start, by way of a small file that holds the last number.
 * With 30 recorded and 3 now set, this start removes by 30 and records 3; the next removes by 3.
 */
#include "engine/journal/days_in_force.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/journal/retention.h"
#include "engine/system/files.h"

namespace {

// Beside the journal folder, whose files are all days.
std::string record_of(const std::string& folder) {
  return (std::filesystem::path(folder).parent_path() / ".journal-days-in-force").string();
}

std::optional<int> days_recorded(const std::string& folder) {
  auto text = read_regular_file(record_of(folder));
  if (!text) return std::nullopt;
  int days = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), days);
  // The newline after the number is left unread; text without a leading number, or one below 0,
  // counts as no record.
  if (error != std::errc() || end == text->data() || days < 0) return std::nullopt;
  return days;
}

void record_days(const std::string& folder, int days) { replace_file(record_of(folder), std::to_string(days) + "\n"); }

}  // namespace

void remove_journals_past_days_in_force(const std::string& folder, int days, std::chrono::year_month_day today) {
  auto before = days_recorded(folder);
  remove_old_journals(folder, before ? std::max(days, *before) : days, today);
  // Also true when nothing was recorded, since an empty optional differs from every int.
  if (before != days) record_days(folder, days);
}

void record_days_in_force_unless_known(const std::string& folder, int days) {
  if (!days_recorded(folder)) record_days(folder, days);
}
