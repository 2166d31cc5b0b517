#include "engine/system/capped_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "engine/system/notice.h"
#include "engine/system/working_directory.h"

namespace {

std::uintmax_t bytes_of(const struct stat& st) { return static_cast<std::uintmax_t>(st.st_size); }
std::uintmax_t on_disk(const struct stat& st) { return static_cast<std::uintmax_t>(st.st_blocks) * 512; }

bool too_large(const struct stat& st) { return bytes_of(st) > user_file_cap; }

// The board only appends whole lines, so a file mostly of holes (which read
// as NUL bytes) was never written by it. A small file is not judged, and the
// margin is wide: a compressing file system keeps text in less room than it
// holds, though not in a sixteenth of it.
bool is_sparse(const struct stat& st) {
  constexpr std::uintmax_t judged_from = 1024 * 1024;
  return bytes_of(st) >= judged_from && on_disk(st) * 16 < bytes_of(st);
}

bool left_out_of(const struct stat& st) { return too_large(st) || is_sparse(st); }

std::string megabytes(std::uintmax_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// A sparse file is named as one: du and the retention count what it takes on
// the disk, not what it holds.
std::string why(const struct stat& st) {
  std::string text = "it holds " + megabytes(bytes_of(st));
  if (is_sparse(st)) text += " (a sparse file: " + megabytes(on_disk(st)) + " of it on the disk)";
  if (too_large(st))
    text += ", more than the " + megabytes(user_file_cap) + " that a file of a user's folder is read up to";
  return text;
}

class Closer {
 public:
  explicit Closer(int fd) : fd_(fd) {}
  ~Closer() { ::close(fd_); }
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;

 private:
  int fd_;
};

// The file opened as `opened`, named `path` in the message.
bool within_cap(const std::string& opened, const std::string& path, LeftOutFiles& left_out) {
  struct stat st {};
  if (stat(opened.c_str(), &st) == 0 && S_ISREG(st.st_mode) && left_out_of(st)) {
    left_out.met(path, st);
    return false;
  }
  left_out.within(path);
  return true;
}

std::optional<std::string> read_capped(const std::string& opened, const std::string& path, LeftOutFiles& left_out) {
  // O_NONBLOCK: a named pipe opens at once instead of waiting for a writer;
  // it is then refused as not a regular file.
  int fd = ::open(opened.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    left_out.within(path);
    return std::nullopt;
  }
  Closer closer(fd);
  return read_capped_file(fd, path, left_out);
}

}  // namespace

void LeftOutFiles::met(const std::string& path, const struct stat& st) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& said = said_[path];
  if (said == std::pair(st.st_dev, st.st_ino)) return;
  said = {st.st_dev, st.st_ino};
  give_notice(std::string(program_invocation_short_name) + ": " + path + " is left out: " + why(st) + "\n");
}

void LeftOutFiles::within(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  said_.erase(path);
}

bool within_user_file_cap(const std::string& path, LeftOutFiles& left_out) { return within_cap(path, path, left_out); }

bool within_user_file_cap(const WorkingDirectory& dir, const std::string& name, LeftOutFiles& left_out) {
  return within_cap(dir.at(name), name, left_out);
}

std::vector<std::string> files_within_user_file_cap(const std::vector<std::string>& files, LeftOutFiles& left_out) {
  std::vector<std::string> kept;
  for (const auto& path : files) {
    if (within_user_file_cap(path, left_out)) kept.push_back(path);
  }
  return kept;
}

std::vector<std::string> files_within_user_file_cap(const WorkingDirectory& dir, const std::vector<std::string>& names,
                                                    LeftOutFiles& left_out) {
  std::vector<std::string> kept;
  for (const auto& name : names) {
    if (within_user_file_cap(dir, name, left_out)) kept.push_back(name);
  }
  return kept;
}

std::optional<std::string> read_capped_file(int fd, const std::string& path, LeftOutFiles& left_out) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (left_out_of(st)) {
    left_out.met(path, st);
    return std::nullopt;
  }
  // One byte past the cap tells a file that grew past it while it was read.
  std::string content(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t got = 0;
  while (true) {
    if (got == content.size()) {
      if (content.size() > user_file_cap) {
        if (fstat(fd, &st) == 0) left_out.met(path, st);
        return std::nullopt;
      }
      content.resize(std::min<std::size_t>(content.size() + 65536, user_file_cap + 1));
    }
    ssize_t n = pread(fd, content.data() + got, content.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  content.resize(got);
  left_out.within(path);
  return content;
}

std::optional<std::string> read_capped_file(const std::string& path, LeftOutFiles& left_out) {
  return read_capped(path, path, left_out);
}

std::optional<std::string> read_capped_file(const WorkingDirectory& dir, const std::string& name,
                                            LeftOutFiles& left_out) {
  return read_capped(dir.at(name), name, left_out);
}
