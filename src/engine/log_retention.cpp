#include "engine/log_retention.h"

#include "engine/files.h"
#include "engine/process_runner.h"
#include "engine/text.h"
#include "engine/trace.h"

namespace {

// Pruning goes on while the folder's du total reads 300 or more (the figure
// before any unit: 300K, but 1.5M reads as 1) and it holds 3 or more entries.
constexpr int size_limit = 300;
constexpr int fewest_entries = 3;
// The oldest entry's name is read into 30 bytes.
constexpr std::size_t fname_width = 29;

const char* const last_field_of_last_line = "END { print $1 }";
const char* const count_and_last_name = "END { print NR \" \" $1 }";

// A reading whose programs were killed at their limit is no reading: the
// pruning then ends rather than remove a file on a guess.
int folder_size(const std::string& dir, int previous) {
  bool whole =
      processes().run_pipeline({{{"du", "-ch", dir}, {"awk", last_field_of_last_line}}, {"size.txt"}}).complete();
  trace("du -ch %s | awk '%s' > size.txt\n", dir.c_str(), last_field_of_last_line);
  int size = whole ? leading_int(read_file("size.txt"), previous) : 0;
  remove_file("size.txt");
  trace("%d\n", size);
  return size;
}

std::string oldest_entry(const std::string& dir) {
  bool whole =
      processes().run_pipeline({{{"ls", "-1t", dir}, {"awk", last_field_of_last_line}}, {"fname.txt"}}).complete();
  trace("ls -1t %s | awk '%s' > fname.txt\n", dir.c_str(), last_field_of_last_line);
  std::string fname = whole ? first_word(read_file("fname.txt")) : std::string();
  if (fname.size() > fname_width) fname.resize(fname_width);
  remove_file("fname.txt");
  return fname;
}

int entry_count(const std::string& dir, int previous) {
  bool whole = processes().run_pipeline({{{"ls", "-1t", dir}, {"awk", count_and_last_name}}, {"count.txt"}}).complete();
  trace("ls -1t %s | awk '%s' > count.txt\n", dir.c_str(), count_and_last_name);
  int count = whole ? leading_int(read_file("count.txt"), previous) : 0;
  remove_file("count.txt");
  trace("%d\n", count);
  return count;
}

}  // namespace

int maintain_userlogs(const std::string& user_logdir) {
  int size = 0;
  int count = 0;
  int count_before = -1;
  for (;;) {
    size = folder_size(user_logdir, size);
    if (size < size_limit) break;
    std::string fname = oldest_entry(user_logdir);
    count = entry_count(user_logdir, count);
    if (count < fewest_entries) break;
    // Every pass must remove one entry. One that cannot be removed (a
    // subfolder, a name with a blank or too long to read whole) would be
    // chosen again in every pass, so the pruning ends there.
    if (count_before >= 0 && count >= count_before) break;
    count_before = count;
    std::string path = user_logdir + fname;
    processes().run({"rm", "-f", path});
    trace("rm -f %s\n", path.c_str());
  }
  return 0;
}
