/*
 * Works on files by descriptor: the reads, the in-place writes and AppendFile open through
 * open_regular, which hands out a descriptor only after fstat has shown a regular file. Replacing
 * a file goes another way, checking the path with lstat and renaming a finished temporary over it.
 * Failure codes are one int, an errno value or not_a_regular_file, which failure_text turns into
 * words. AppendFile owns its descriptor until close or release, while append_lines only borrows
 * one.
 */
#include "engine/system/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK: a named pipe opens at once instead of waiting for a writer; it
// is then refused as not a regular file.
constexpr int common_flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// An open descriptor on a regular file, or -1 with `error` set.
int open_regular(const std::string& path, int flags, int& error) {
  int fd = ::open(path.c_str(), flags | common_flags, 0644);
  if (fd < 0) {
    // A folder opened for writing fails here with EISDIR, while one opened for reading gets as far
    // as the fstat check; both end in the same code.
    error = errno == EISDIR ? not_a_regular_file : errno;
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = not_a_regular_file;
    return -1;
  }
  error = 0;
  return fd;
}

class Closer {
 public:
  explicit Closer(int fd) : fd_(fd) {}
  ~Closer() {
    if (fd_ >= 0) ::close(fd_);
  }
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;

 private:
  int fd_;
};

// Everything from the start of an open file, however its size changes while
// it is read.
std::optional<std::string> read_all(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::nullopt;
  std::string content;
  // The extra byte keeps the request above zero when the size is 0, since a zero-length read would
  // look like the end. A 10-byte file asks for 11, gets 10, and the next read at offset 10 returns
  // 0.
  std::size_t chunk = static_cast<std::size_t>(st.st_size) + 1;
  for (off_t offset = 0;;) {
    content.resize(static_cast<std::size_t>(offset) + chunk);
    ssize_t n = pread(fd, content.data() + offset, chunk, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    offset += n;
    if (n == 0) {
      content.resize(static_cast<std::size_t>(offset));
      return content;
    }
    chunk = 65536;
  }
}

// `written` is kept up to date even on failure, so that append_lines can tell whether there is
// anything to cut off.
int write_all(int fd, std::string_view text, std::size_t& written) {
  written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

std::string failure_text(int error) {
  if (error == not_a_regular_file) return "not a regular file";
  if (error == ELOOP) return "a symbolic link";
  return std::strerror(error);
}

std::optional<std::string> read_regular_file(const std::string& path) {
  int error = 0;
  int fd = open_regular(path, O_RDONLY, error);
  if (fd < 0) return std::nullopt;
  Closer closer(fd);
  return read_all(fd);
}

std::string read_file(const std::string& path) { return read_regular_file(path).value_or(std::string()); }

std::string read_first_lines(const std::string& path, int count) {
  int error = 0;
  int fd = open_regular(path, O_RDONLY, error);
  if (fd < 0) return {};
  Closer closer(fd);
  std::string content;
  constexpr std::size_t chunk = 16384;
  int lines = 0;
  for (off_t offset = 0;;) {
    content.resize(static_cast<std::size_t>(offset) + chunk);
    ssize_t n = pread(fd, content.data() + offset, chunk, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      content.resize(n < 0 ? 0 : static_cast<std::size_t>(offset));
      return content;
    }
    for (ssize_t i = 0; i < n; ++i) {
      // With count 2, "a\nb\nc" stops at index 3 and returns the four bytes "a\nb\n".
      if (content[static_cast<std::size_t>(offset + i)] == '\n' && ++lines == count) {
        content.resize(static_cast<std::size_t>(offset + i + 1));
        return content;
      }
    }
    offset += n;
  }
}

int readable_file(const std::string& path) {
  int error = 0;
  int fd = open_regular(path, O_RDONLY, error);
  if (fd >= 0) ::close(fd);
  return error;
}

bool write_file(const std::string& path, const std::string& content) { return write_file_parts(path, {content}); }

bool write_file_parts(const std::string& path, std::initializer_list<std::string_view> parts) {
  int error = 0;
  int fd = open_regular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, error);
  if (fd < 0) return false;
  for (std::string_view part : parts) {
    std::size_t written = 0;
    // After the first failure the remaining parts are skipped, but the descriptor is still closed
    // below.
    if (error == 0) error = write_all(fd, part, written);
  }
  // A full disk may show only at close.
  return ::close(fd) == 0 && error == 0;
}

int replace_file(const std::string& path, const std::string& content) {
  mode_t mode = 0644;
  struct stat st {};
  // lstat looks at a link itself; the rename would otherwise put a plain file in the link's place.
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return ELOOP;
    if (!S_ISREG(st.st_mode)) return not_a_regular_file;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return errno;
  }
  std::size_t slash = path.rfind('/');
  // The temporary shares the target's folder because rename cannot cross file systems: "a/b" gives
  // "a/.b.XXXXXX" and "b" gives "./.b.XXXXXX".
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  std::string temporary = folder + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";
  // mkostemp overwrites the X's in `temporary`, so the later rename and unlink name the file
  // really made.
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  std::size_t written = 0;
  int error = write_all(fd, content, written);
  // mkostemp creates the file with mode 0600, so even a new file needs its mode set.
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  // The content must be on disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return error;
  }
  // The rename itself reaches the disk with its folder.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return 0;
}

void remove_file(const std::string& path) { unlink(path.c_str()); }

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

AppendFile::~AppendFile() { close(); }

int AppendFile::open(const std::string& path) {
  close();
  int flags = O_APPEND | O_CREAT | O_NOFOLLOW;
  int error = 0;
  // Reading is asked for as well because append_lines looks at the last byte and content() reads
  // the whole file.
  fd_ = open_regular(path, O_RDWR | flags, error);
  // A file that may be written but not read still takes lines; only its last
  // line cannot be looked at.
  if (fd_ < 0 && error == EACCES) fd_ = open_regular(path, O_WRONLY | flags, error);
  return error;
}

std::optional<std::string> AppendFile::content() const {
  if (fd_ < 0) return std::nullopt;
  return read_all(fd_);
}

int AppendFile::append(std::string_view lines) { return fd_ < 0 ? EBADF : append_lines(fd_, lines); }

int AppendFile::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

int append_lines(int fd, std::string_view lines) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return errno;
  // Starting as a line feed, `last` leaves `cut` false for an empty file or a failed read. For a
  // file holding "ab", the byte at offset 1 is 'b', so the new text begins with a line feed.
  char last = '\n';
  bool cut = st.st_size > 0 && pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
  std::string text;
  text.reserve(lines.size() + 1);
  if (cut) text.push_back('\n');
  text.append(lines.data(), lines.size());
  std::size_t written = 0;
  int error = write_all(fd, text, written);
  if (error != 0) {
    // Should even the cut fail, the next append finds the cut line without
    // its line feed and starts on a line of its own.
    if (written > 0) (void)!ftruncate(fd, st.st_size);
    return error;
  }
  return fdatasync(fd) == 0 ? 0 : errno;
}

void AppendFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
