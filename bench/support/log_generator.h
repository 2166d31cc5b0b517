// Log folders as a user's daily use leaves them: one file per day of word
// and sentence lines, pruned at every board start by the board's own
// retention, with the personal dictionary grown by the board's own update.
#pragma once

#include "engine/system/process_runner.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct UsagePlan {
  int days = 30;
  int words_per_day = 200;
  int sentences_per_day = 20;
  // Exponent of the Zipf-like law by which words are drawn: the word of rank
  // r is drawn with a weight of 1 / r^zipf.
  double zipf = 1.0;
  unsigned seed = 20240601;
  // Local time of the first day's board start; unset, 3 Feb 2025.
  std::tm first_day{};
};

// 9 in the morning, local time, of a day (month 1 to 12): a board's start.
std::tm morning_of(int year, int month, int day);

// The user whose folders the benchmarks use: users/u.
inline const std::string bench_user = "u";

// Builds users/u/logs/ under `workdir` day by day, as the board leaves it:
// every day a board start (retention through maintain_userlogs, then the
// dictionary file touched), the day's file written, and the dictionary
// brought up to date through update_user_dictionary. Folders listed in
// `snapshot_days` (1-based day numbers) are copied, after that day, to
// `snapshot_dir`/<day>d. Returns a one-line description per snapshot.
std::vector<std::string> generate_log_folders(const std::filesystem::path& workdir, const UsagePlan& plan,
                                              const std::vector<int>& snapshot_days,
                                              const std::filesystem::path& snapshot_dir,
                                              ProcessRunner& runner = spawning_runner());

// A working directory users/u/logs/ after `days` days (1, 30 or 365), built
// once and then kept under data_dir(); the path holds users/.
std::filesystem::path prepared_folder(int days);

// A short summary of a log folder: entries, bytes, du's figure, lines of
// dict.txt.
std::string describe_folder(const std::filesystem::path& logs);

// The daily log file that was written last (today's, for the benchmarks).
std::filesystem::path newest_daily_file(const std::filesystem::path& logs);

}  // namespace bench
