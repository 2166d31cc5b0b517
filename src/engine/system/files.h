// Whole-file reads and writes of the working directory's files, the scratch
// files through which outside programs hand back their results among them.
//
// A user's folder is copied between machines and edited by hand, so any of
// these paths may turn out to be a folder, a named pipe or a link. Only
// regular files are read, and opening never blocks; writes never follow a
// link.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The failure of an open that found something other than a regular file, in
// place of an errno value.
inline constexpr int not_a_regular_file = -1;

// What a failure code of the functions below means, for a message.
std::string failure_text(int error);

// The whole content of a regular file; nothing when it is missing, is not a
// regular file or cannot be read.
std::optional<std::string> read_regular_file(const std::string& path);

// The whole content of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

// The start of a file up to and including its `count`-th line feed (count 1
// or more), all of it when it has fewer lines; empty when it cannot be read.
// A long list's first lines are read without reading the rest.
std::string read_first_lines(const std::string& path, int count);

// 0 when `path` is a regular file that can be opened for reading, else why
// not: an errno value (ENOENT when there is no such entry) or
// not_a_regular_file.
int readable_file(const std::string& path);

// Replaces a file's content; false when it could not be written whole. A link
// in its place is not followed.
bool write_file(const std::string& path, const std::string& content);
// write_file of the parts' concatenation, without making it.
bool write_file_parts(const std::string& path, std::initializer_list<std::string_view> parts);

// Replaces a file whole, or leaves it as it was: the content goes into a new
// file in the same folder, onto the disk, and is then renamed over `path`, so
// a crash leaves the old file or the new one, never half of one. A file that
// is there keeps its permissions. 0, or the errno of the failure (ELOOP when
// `path` is a symbolic link, which is left alone, and not_a_regular_file for
// a folder or a pipe).
int replace_file(const std::string& path, const std::string& content);

void remove_file(const std::string& path);

// A file that the board appends whole lines to: today's log, the dictionary.
// It is opened without following a link and only when it is a regular file
// (made when missing).
class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(AppendFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  AppendFile& operator=(AppendFile&& other) noexcept;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // 0 when open, else the failure code (ELOOP for a link).
  int open(const std::string& path);
  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // What the file holds now.
  std::optional<std::string> content() const;
  // append_lines on this file.
  int append(std::string_view lines);
  // Hands the descriptor over to the caller.
  int release();
  void close();

 private:
  int fd_ = -1;
};

// Appends `lines` to the file open on `fd` and waits until they are on disk;
// 0 or the errno of the failure. A file whose last line lost its line feed (a
// crash, a power cut) gets the new lines on lines of their own, and a write
// cut short is cut back off, so that the file never holds half a line before
// another one.
int append_lines(int fd, std::string_view lines);
