#include "engine/journal/writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/journal/clock.h"
#include "engine/journal/format.h"
#include "engine/system/files.h"
#include "engine/system/notice.h"
#include "engine/system/process_runner.h"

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

void JournalWriter::open(const std::string& folder, const std::filesystem::path& dir) {
  std::lock_guard guard(mutex_);
  folder_ = folder;
  dir_ = dir;
  day_ = {};
  stamped_day_ = {};
  held_ = false;
  told_ = false;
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
  std::string line = journal_line(stamp.ms_of_day, fields);

  std::lock_guard guard(mutex_);
  if (folder_.empty()) return;
  if (held_ && std::chrono::sys_days(stamp.day) > std::chrono::sys_days(stamped_day_)) {
    mark_midnight(stamp);
  } else if (stamp.day != (held_ ? stamped_day_ : day_)) {
    open_day(stamp.day);
  }
  if (fd_ < 0) return;
  if (!write_all(fd_, line)) lost(folder_ + "/" + journal_file_name(day_), errno);
}

// A new day, or the first line of the session: the day's file, headed when
// it is new. One that cannot be opened is not tried again that day. Like the
// log, the journal is opened only as a regular file and never through a
// link: a link in its place may point at anything of the person's.
void JournalWriter::open_day(std::chrono::year_month_day day) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  day_ = day;
  stamped_day_ = day;
  std::string path = folder_ + "/" + journal_file_name(day);
  AppendFile file;
  if (int error = file.open(RunPlace{dir_}.resolve(path)); error != 0) {
    lost(path, error);
    return;
  }
  fd_ = file.release();
  struct stat st {};
  if (fstat(fd_, &st) == 0 && st.st_size == 0) {
    if (!write_all(fd_, journal_header_line())) lost(path, errno);
  }
}

void JournalWriter::hold_day(bool held) {
  std::lock_guard guard(mutex_);
  held_ = held;
}

// The lines after the mark are of a later date than the file's: a reader
// adds the days it names to their times of day.
void JournalWriter::mark_midnight(const LocalStamp& stamp) {
  stamped_day_ = stamp.day;
  if (fd_ < 0) return;
  auto days = (std::chrono::sys_days(stamp.day) - std::chrono::sys_days(day_)).count();
  std::string line = journal_line(stamp.ms_of_day, midnight_fields(days));
  if (!write_all(fd_, line)) lost(folder_ + "/" + journal_file_name(day_), errno);
}

void JournalWriter::lost(const std::string& what, int error) {
  if (told_) return;
  told_ = true;
  std::string why = failure_text(error);
  if (error == ELOOP || error == not_a_regular_file) why += ", left as it is";
  give_board_notice("cannot write the journal " + what + " (" + why + "); journal lines are lost");
}
