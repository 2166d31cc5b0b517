#include "engine/speech/settings_file.h"

#include <sys/stat.h>

namespace {

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A file's times move in the kernel's coarse ticks: an edit in the same tick
// as the reading, that keeps the size, leaves the stamp as it was. A file
// changed less than this long before it was read is read again next time.
constexpr time_t settled_seconds = 2;

bool settled(const timespec& changed, const timespec& read_at) {
  return read_at.tv_sec - changed.tv_sec > settled_seconds;
}

}  // namespace

bool SpeechSettingsFile::Stamp::operator==(const Stamp& other) const {
  return found == other.found && device == other.device && inode == other.inode && mode == other.mode &&
         size == other.size && same_time(modified, other.modified) && same_time(changed, other.changed);
}

SpeechSettingsFile::Stamp SpeechSettingsFile::stamp_of(const std::string& path) {
  Stamp stamp;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return stamp;
  stamp.found = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.mode = st.st_mode;
  stamp.size = st.st_size;
  stamp.modified = st.st_mtim;
  stamp.changed = st.st_ctim;
  return stamp;
}

const SpeechSettings& SpeechSettingsFile::current(const std::string& path) {
  Stamp now = stamp_of(path);
  if (known_ && path == path_ && now == stamp_) return settings_;
  timespec read_at{};
  clock_gettime(CLOCK_REALTIME, &read_at);
  settings_ = read_speech_settings(path);
  path_ = path;
  stamp_ = now;
  known_ = !now.found || (settled(now.modified, read_at) && settled(now.changed, read_at));
  return settings_;
}
