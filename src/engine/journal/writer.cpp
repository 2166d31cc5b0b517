#include "engine/journal/writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/journal/clock.h"
#include "engine/journal/format.h"

namespace {

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

JournalWriter::~JournalWriter() { close(); }

void JournalWriter::open(const std::string& folder) {
  std::lock_guard guard(mutex_);
  folder_ = folder;
  day_ = {};
  open_ = true;
}

void JournalWriter::close() {
  std::lock_guard guard(mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  folder_.clear();
  open_ = false;
}

void JournalWriter::write(std::int64_t wall_ms, std::string_view fields) {
  LocalStamp stamp = local_stamp(wall_ms);
  std::string line = journal_time_of_day(stamp.ms_of_day);
  line += '\t';
  line += fields;
  line += '\n';

  std::lock_guard guard(mutex_);
  if (folder_.empty()) return;
  if (stamp.day != day_) open_day(stamp.day);
  if (fd_ < 0) return;
  if (!write_all(fd_, line)) lost(folder_ + "/" + journal_file_name(day_));
}

// A new day, or the first line of the session: the day's file, headed when
// it is new. One that cannot be opened is not tried again that day.
void JournalWriter::open_day(std::chrono::year_month_day day) {
  if (fd_ >= 0) ::close(fd_);
  day_ = day;
  std::string path = folder_ + "/" + journal_file_name(day);
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    lost(path);
    return;
  }
  struct stat st {};
  if (fstat(fd_, &st) == 0 && st.st_size == 0) {
    std::string header = std::string(journal_header_word) + '\t' + std::to_string(journal_version) + '\n';
    if (!write_all(fd_, header)) lost(path);
  }
}

void JournalWriter::lost(const std::string& what) {
  if (told_) return;
  told_ = true;
  std::fprintf(stderr, "kivo: cannot write the journal %s (%s); journal lines are lost\n", what.c_str(),
               std::strerror(errno));
}
