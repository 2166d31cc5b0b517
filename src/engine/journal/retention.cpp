#include "engine/journal/retention.h"

#include <filesystem>
#include <system_error>

#include "engine/journal/format.h"

void remove_old_journals(const std::string& folder, int days, std::chrono::year_month_day today) {
  namespace fs = std::filesystem;
  auto oldest_kept = std::chrono::sys_days(today) - std::chrono::days(days);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    auto day = journal_file_day(entry.path().filename().string());
    if (day && std::chrono::sys_days(*day) < oldest_kept) fs::remove(entry.path(), error);
  }
}
