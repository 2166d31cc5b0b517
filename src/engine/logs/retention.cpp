#include "engine/logs/retention.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <ctime>

#include "engine/logs/disk_usage.h"
#include "engine/logs/log_folder.h"
#include "engine/system/files.h"
#include "engine/system/notice.h"
#include "engine/system/process_runner.h"
#include "engine/system/text.h"
#include "engine/system/trace.h"
#include "engine/system/trace_lines.h"
#include "engine/system/working_directory.h"

namespace {

// Pruning goes on while the folder's du total is 300K or more (1.5M and 51M
// too) and it holds 3 or more entries.
constexpr double size_limit_kib = 300;
constexpr int fewest_entries = 3;
// The oldest entry's name is read into 30 bytes.
constexpr std::size_t fname_width = 29;

const char* const last_field_of_last_line = "END { print $1 }";
const char* const count_and_last_name = "END { print NR \" \" $1 }";

// The du total as the trace shows it (the figure before its unit: 1.5M shows
// as 1) and whether it reaches the limit with its unit counted.
struct FolderSize {
  int figure = 0;
  bool large = false;
};

// A total that cannot be read keeps the previous one. A reading whose
// programs were killed at their limit is no reading: the pruning then ends
// rather than remove a file on a guess.
FolderSize folder_size(const WorkingDirectory& wd, const Tracer& trace, const std::string& dir,
                       const FolderSize& previous) {
  bool whole = wd.run_pipeline({{{"du", "-ch", dir}, {"awk", last_field_of_last_line}}, {"size.txt"}}).complete();
  trace.line(trace_line::folder_size(dir, last_field_of_last_line));
  std::string total = read_file(wd.at("size.txt"));
  FolderSize size = whole ? previous : FolderSize{};
  if (auto kib = kib_of_du_figure(total); whole && kib) {
    size = {leading_int(total, previous.figure), *kib >= size_limit_kib};
  }
  remove_file(wd.at("size.txt"));
  trace.line(trace_line::figure(size.figure));
  return size;
}

std::string oldest_entry(const WorkingDirectory& wd, const Tracer& trace, const std::string& dir) {
  bool whole = wd.run_pipeline({{{"ls", "-1t", dir}, {"awk", last_field_of_last_line}}, {"fname.txt"}}).complete();
  trace.line(trace_line::oldest_entry(dir, last_field_of_last_line));
  std::string fname = whole ? first_word(read_file(wd.at("fname.txt"))) : std::string();
  if (fname.size() > fname_width) fname.resize(fname_width);
  remove_file(wd.at("fname.txt"));
  return fname;
}

int entry_count(const WorkingDirectory& wd, const Tracer& trace, const std::string& dir, int previous) {
  bool whole = wd.run_pipeline({{{"ls", "-1t", dir}, {"awk", count_and_last_name}}, {"count.txt"}}).complete();
  trace.line(trace_line::entry_count(dir, count_and_last_name));
  int count = whole ? leading_int(read_file(wd.at("count.txt")), previous) : 0;
  remove_file(wd.at("count.txt"));
  trace.line(trace_line::figure(count));
  return count;
}

// The folder may be a link to one that holds more than the board's files (a
// stick with a letter and photos): those are never the pruning's to remove,
// and the carer is told they are there.
void say_other_entries(const WorkingDirectory& wd, const std::string& dir) {
  constexpr std::size_t most_named = 10;
  auto others = other_entries(wd, dir);
  if (others.empty()) return;
  std::string names;
  for (std::size_t i = 0; i < others.size() && i < most_named; ++i) names += (i ? ", " : "") + others[i];
  if (others.size() > most_named) names += " and " + std::to_string(others.size() - most_named) + " more";
  give_board_notice("the log folder " + dir +
                    " holds entries the board did not write; they are left as they are: " + names);
}

// The pruning goes by the files' times, which come from the clock: a clock
// set back (a flat clock battery) would make the files written since, the
// personal dictionary among them, the oldest. While the clock is before the
// newest of the board's files nothing is removed. A day's slack: a stick
// keeps local times, and another time zone is no wrong clock.
bool clock_before_newest(const WorkingDirectory& wd, const std::string& dir, const std::vector<std::string>& own) {
  constexpr std::time_t slack = 24 * 60 * 60;
  if (own.empty()) return false;
  std::string newest = dir + own.back();
  struct stat st {};
  std::time_t now = std::time(nullptr);
  if (lstat(wd.at(newest).c_str(), &st) != 0 || st.st_mtime <= now + slack) return false;
  std::array<char, 32> clock{};
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(clock.data(), clock.size(), "%Y-%m-%d %H:%M", &local);
  give_board_notice(std::string("the clock says ") + clock.data() + ", before " + newest +
                    " was written: is the date set right? The log folder is not pruned until it is");
  return true;
}

// The entry this pass removes: the listing's oldest when it is one of the
// board's own and read whole, else the oldest of the board's own. Empty when
// the board's own entries are down to the ones that always stay.
std::string entry_to_remove(const WorkingDirectory& wd, const std::string& dir, const std::string& listed_oldest,
                            const std::vector<std::string>& own) {
  if (own.size() < fewest_entries) return {};
  // The name is read as its first word: one with a blank or a line feed
  // would name another entry, which must not go in its place.
  bool listed_is_own = std::find(own.begin(), own.end(), listed_oldest) != own.end();
  if (listed_is_own && is_oldest_entry(wd, dir, listed_oldest)) return listed_oldest;
  return own.front();
}

}  // namespace

int maintain_userlogs(const WorkingDirectory& wd, const Tracer& trace, const std::string& user_logdir) {
  FolderSize size;
  int count = 0;
  std::size_t own_before = 0;
  bool others_said = false;
  for (;;) {
    size = folder_size(wd, trace, user_logdir, size);
    if (!size.large) break;
    std::string fname = oldest_entry(wd, trace, user_logdir);
    count = entry_count(wd, trace, user_logdir, count);
    if (count < fewest_entries) break;
    if (!others_said) say_other_entries(wd, user_logdir);
    others_said = true;
    // Only the board's own entries are counted and removed; the two newest
    // of them always stay. Every pass must remove one: one that cannot be
    // removed would be chosen again in every pass, so the pruning ends there.
    auto own = own_entries_oldest_first(wd, user_logdir);
    if (own_before == 0 && clock_before_newest(wd, user_logdir, own)) break;
    if (own_before > 0 && own.size() >= own_before) break;
    own_before = own.size();
    fname = entry_to_remove(wd, user_logdir, fname, own);
    if (fname.empty()) break;
    std::string path = user_logdir + fname;
    wd.run({"rm", "-f", path});
    trace.line(trace_line::removed(path));
  }
  return 0;
}
