#include "engine/journal/days_in_force.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "engine/journal/retention.h"
#include "engine/system/files.h"

namespace {

constexpr const char* record_name = "/.days-in-force";

std::optional<int> days_recorded(const std::string& folder) {
  auto text = read_regular_file(folder + record_name);
  if (!text) return std::nullopt;
  int days = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), days);
  if (error != std::errc() || end == text->data() || days < 0) return std::nullopt;
  return days;
}

}  // namespace

void remove_journals_past_days_in_force(const std::string& folder, int days, std::chrono::year_month_day today) {
  auto before = days_recorded(folder);
  remove_old_journals(folder, before ? std::max(days, *before) : days, today);
  if (before != days) replace_file(folder + record_name, std::to_string(days) + "\n");
}
