/*
 * Lists the dated files of a folder, newest first, and picks those to remove by two tests, age and
 * number of later files. Removal and counting share that choice, so they agree for the same folder
 * and day.
 */
#include "engine/journal/retention.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/journal/format.h"
#include "engine/system/notice.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::sys_days;

// The journal files of `folder` with their days, newest first.
std::vector<std::pair<sys_days, fs::path>> journal_days_in(const std::string& folder) {
  std::vector<std::pair<sys_days, fs::path>> files;
  // With an error code given, a folder that cannot be opened yields an empty list instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (auto day = journal_file_day(entry.path().filename().string())) files.emplace_back(*day, entry.path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return files;
}

void say_clock_before(std::chrono::year_month_day today, const fs::path& newest) {
  std::string clock_day = journal_file_name(today);
  // The date of the file's name, "YYYY-MM-DD".
  constexpr std::size_t date_width = 10;
  give_board_notice("the clock says " + clock_day.substr(0, date_width) + ", before the newest journal day " +
                    newest.string() + ": is the date set right?");
}

// The files that remove_old_journals removes, of `files` (newest first).
std::vector<fs::path> old_journals(const std::vector<std::pair<sys_days, fs::path>>& files, int days,
                                   std::chrono::year_month_day today) {
  std::vector<fs::path> old;
  // With 2 days and today the 21st this is the 19th, which is itself kept; the 18th is old.
  auto oldest_kept = sys_days(today) - std::chrono::days(days);
  // The index equals the number of newer files, so starting at `days` spares the newest ones
  // whatever the clock says.
  for (std::size_t later = static_cast<std::size_t>(days); later < files.size(); ++later) {
    if (files[later].first < oldest_kept) old.push_back(files[later].second);
  }
  return old;
}

}  // namespace

void remove_old_journals(const std::string& folder, int days, std::chrono::year_month_day today) {
  auto files = journal_days_in(folder);
  if (files.empty()) return;
  // Only a notice: the removal below still runs, with its limit counted from the earlier date.
  if (sys_days(today) < files.front().first) say_clock_before(today, files.front().second);
  std::error_code error;
  // A file that cannot be removed does not stop the others.
  for (const auto& old : old_journals(files, days, today)) fs::remove(old, error);
}

std::size_t old_journal_count(const std::string& folder, int days, std::chrono::year_month_day today) {
  return old_journals(journal_days_in(folder), days, today).size();
}
