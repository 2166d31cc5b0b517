/*
 * Tries once for an exclusive flock, without waiting, and tells a lock held elsewhere from a file
 * that cannot be opened or locked.
 */
#include "engine/system/working_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

WorkingDirectoryLock lock_working_directory(const std::string& lock_file) {
  // Close-on-exec, or a program started by the board would share the lock and could keep it after
  // the board ended.
  int fd = open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return WorkingDirectoryLock::unavailable;
  int r;
  do {
    r = flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r == 0) return WorkingDirectoryLock::taken;  // the descriptor stays open on purpose
  // Read before close(), which may change errno.
  bool busy = errno == EWOULDBLOCK;
  close(fd);
  return busy ? WorkingDirectoryLock::held_elsewhere : WorkingDirectoryLock::unavailable;
}
