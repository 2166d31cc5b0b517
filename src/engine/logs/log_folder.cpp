/*
 * Reads a log folder and sorts its entries into readable log files, the board's own entries and
 * the rest. Each listing goes through each_entry, which reads the folder afresh and hands over
 * every name with its lstat result, so a link among the entries is judged as a link and not by its
 * target. Nothing is kept between calls but the set of paths already said to be unreadable, which
 * the caller owns. own_entries_oldest_first and other_entries split a listing by the same test,
 * is_own_entry.
 */
#include "engine/logs/log_folder.h"

#include <algorithm>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

#include "engine/logs/usage_log.h"
#include "engine/system/files.h"
#include "engine/system/notice.h"
#include "engine/system/working_directory.h"

// readdir with 32-bit offsets or inode numbers stops at the first entry that
// does not fit them, and the folder then looks empty.
static_assert(sizeof(off_t) == 8 && sizeof(ino_t) == 8, "build with _FILE_OFFSET_BITS=64");

namespace {

// Calls `visit(name, lstat result)` for every entry whose name does not begin
// with '.'.
template <class Visit>
void each_entry(const std::string& folder, Visit visit) {
  // A folder that cannot be opened gives no visits, so callers see it as empty.
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat st {};
    // The name is appended as it is, so `folder` must end in '/'. An entry removed since readdir
    // fails lstat and is skipped.
    if (lstat((folder + entry->d_name).c_str(), &st) == 0) visit(std::string(entry->d_name), st);
  }
  closedir(dir);
}

void say_unreadable(UnreadableLogs& unreadable, const std::string& path, int error) {
  if (!unreadable.said.insert(path).second) return;
  give_board_notice("cannot read the log file " + path + " (" + failure_text(error) +
                    "); it is left out of the prediction and the dictionary");
}

bool older(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool is_own_entry(const std::string& name, const struct stat& st) {
  return !S_ISDIR(st.st_mode) && is_own_log_file_name(name);
}

}  // namespace

std::vector<std::string> log_files(const WorkingDirectory& dir, const std::string& folder, UnreadableLogs& unreadable) {
  std::vector<std::string> files;
  each_entry(dir.at(folder), [&](const std::string& name, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return;
    std::string path = folder + name;
    int error = readable_file(dir.at(path));
    if (error == 0) {
      files.push_back(std::move(path));
    } else {
      say_unreadable(unreadable, path, error);
    }
  });
  // readdir promises no order.
  std::sort(files.begin(), files.end());
  return files;
}

bool is_oldest_entry(const WorkingDirectory& dir, const std::string& folder, const std::string& name) {
  std::vector<std::string> oldest;
  timespec oldest_time{};
  each_entry(dir.at(folder), [&](const std::string& entry, const struct stat& st) {
    // Keeps every entry tied for the oldest time: with times 5, 3, 3 the first 3 clears the list
    // and the second joins it.
    if (oldest.empty() || older(st.st_mtim, oldest_time)) {
      oldest.clear();
      oldest_time = st.st_mtim;
    } else if (older(oldest_time, st.st_mtim)) {
      return;
    }
    oldest.push_back(entry);
  });
  bool all_whole = std::none_of(oldest.begin(), oldest.end(), [](const std::string& n) {
    return n.find_first_of(" \t\n\r\v\f") != std::string::npos;
  });
  // An empty folder leaves `oldest` empty, and the answer is false.
  return all_whole && std::find(oldest.begin(), oldest.end(), name) != oldest.end();
}

std::vector<std::string> own_entries_oldest_first(const WorkingDirectory& dir, const std::string& folder) {
  std::vector<std::pair<timespec, std::string>> own;
  each_entry(dir.at(folder), [&](const std::string& name, const struct stat& st) {
    if (is_own_entry(name, st)) own.emplace_back(st.st_mtim, name);
  });
  // The pruning takes the front as the entry to remove and the back as the newest, so both ends
  // matter. Names break ties in descending order: a.txt and b.txt of one time come out as b.txt,
  // a.txt.
  std::sort(own.begin(), own.end(), [](const auto& a, const auto& b) {
    if (older(a.first, b.first) || older(b.first, a.first)) return older(a.first, b.first);
    return a.second > b.second;
  });
  std::vector<std::string> names;
  for (auto& entry : own) names.push_back(std::move(entry.second));
  return names;
}

std::vector<std::string> other_entries(const WorkingDirectory& dir, const std::string& folder) {
  std::vector<std::string> names;
  each_entry(dir.at(folder), [&](const std::string& name, const struct stat& st) {
    if (!is_own_entry(name, st)) names.push_back(name);
  });
  std::sort(names.begin(), names.end());
  return names;
}
