#include "engine/logs/retention.h"

#include "engine/logs/disk_usage.h"
#include "engine/logs/log_folder.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"
#include "engine/system/text.h"
#include "engine/system/trace.h"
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
  trace("du -ch %s | awk '%s' > size.txt\n", dir.c_str(), last_field_of_last_line);
  std::string total = read_file(wd.at("size.txt"));
  FolderSize size = whole ? previous : FolderSize{};
  if (auto kib = kib_of_du_figure(total); whole && kib) {
    size = {leading_int(total, previous.figure), *kib >= size_limit_kib};
  }
  remove_file(wd.at("size.txt"));
  trace("%d\n", size.figure);
  return size;
}

std::string oldest_entry(const WorkingDirectory& wd, const Tracer& trace, const std::string& dir) {
  bool whole = wd.run_pipeline({{{"ls", "-1t", dir}, {"awk", last_field_of_last_line}}, {"fname.txt"}}).complete();
  trace("ls -1t %s | awk '%s' > fname.txt\n", dir.c_str(), last_field_of_last_line);
  std::string fname = whole ? first_word(read_file(wd.at("fname.txt"))) : std::string();
  if (fname.size() > fname_width) fname.resize(fname_width);
  remove_file(wd.at("fname.txt"));
  return fname;
}

int entry_count(const WorkingDirectory& wd, const Tracer& trace, const std::string& dir, int previous) {
  bool whole = wd.run_pipeline({{{"ls", "-1t", dir}, {"awk", count_and_last_name}}, {"count.txt"}}).complete();
  trace("ls -1t %s | awk '%s' > count.txt\n", dir.c_str(), count_and_last_name);
  int count = whole ? leading_int(read_file(wd.at("count.txt")), previous) : 0;
  remove_file(wd.at("count.txt"));
  trace("%d\n", count);
  return count;
}

}  // namespace

int maintain_userlogs(const WorkingDirectory& wd, const Tracer& trace, const std::string& user_logdir) {
  FolderSize size;
  int count = 0;
  int count_before = -1;
  for (;;) {
    size = folder_size(wd, trace, user_logdir, size);
    if (!size.large) break;
    std::string fname = oldest_entry(wd, trace, user_logdir);
    count = entry_count(wd, trace, user_logdir, count);
    if (count < fewest_entries) break;
    // Every pass must remove one entry. One that cannot be removed (a
    // subfolder, a name with a blank or too long to read whole) would be
    // chosen again in every pass, so the pruning ends there.
    if (count_before >= 0 && count >= count_before) break;
    count_before = count;
    // The name is read as its first word: one with a blank or a line feed
    // would name another entry, which must not go in its place.
    if (!is_oldest_entry(wd, user_logdir, fname)) break;
    std::string path = user_logdir + fname;
    wd.run({"rm", "-f", path});
    trace("rm -f %s\n", path.c_str());
  }
  return 0;
}
