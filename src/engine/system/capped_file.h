// The files of a user's folder that are read whole (the daily logs, the
// personal dictionary, the journal's days) are read only up to a size that
// years of daily use stay far below, and only when they are not sparse. One
// such file (a copy gone wrong, or a sparse file, which takes no room on the
// card, so that the retention never prunes it) would otherwise take the
// memory of a hand-held and make every prediction wait for it. It is left
// out and said once.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class WorkingDirectory;
struct stat;

// A year of daily use leaves a personal dictionary of about 0.4 MB and
// journal days of about 0.1 MB; a log of 50 MB, more than a hundred years
// of such use, is still read.
inline constexpr std::uintmax_t user_file_cap = 64 * 1024 * 1024;

// The files said to be left out, so that each is said once however often it
// is met; shared by the threads that read for one owner (a board, a report).
class LeftOutFiles {
 public:
  // Says the file named `path` unless this very file is the one said last
  // under that name.
  void met(const std::string& path, const struct stat& st);
  // The file named `path` was within the cap or gone: should a file under
  // that name be left out again, it is said again.
  void within(const std::string& path);

 private:
  std::mutex mutex_;
  // By name, the file said (another one in its place is said again).
  std::map<std::string, std::pair<dev_t, ino_t>> said_;
};

// False for a regular file larger than the cap, or of 1 MB or more of which
// less than a sixteenth is on the disk (a sparse file), which is then said on
// standard error: once for as long as it stays too large (another file put
// in its place, or one that was within the cap in between, is said again).
// True for any other entry (one that cannot be read is for the reader to
// find).
bool within_user_file_cap(const std::string& path, LeftOutFiles& left_out);
// The same for `name` as named from `dir`.
bool within_user_file_cap(const WorkingDirectory& dir, const std::string& name, LeftOutFiles& left_out);

// `files` but those left out as above, each of which is said once.
std::vector<std::string> files_within_user_file_cap(const std::vector<std::string>& files, LeftOutFiles& left_out);
// The same for `names` as named from `dir`.
std::vector<std::string> files_within_user_file_cap(const WorkingDirectory& dir, const std::vector<std::string>& names,
                                                    LeftOutFiles& left_out);

// The content of a regular file within the cap; nothing when it is missing,
// is not a regular file, cannot be read or is left out as above (said once),
// also when it grows past the cap while it is read.
std::optional<std::string> read_capped_file(const std::string& path, LeftOutFiles& left_out);
// The same for `name` as named from `dir`.
std::optional<std::string> read_capped_file(const WorkingDirectory& dir, const std::string& name,
                                            LeftOutFiles& left_out);

// The same for a file already open on `fd`, from its start, named `path` in
// the message.
std::optional<std::string> read_capped_file(int fd, const std::string& path, LeftOutFiles& left_out);
