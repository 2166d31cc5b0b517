// The user's usage log: today's log file, the stream on it, and the lines
// written into it.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/system/failure_notice.h"

// The name of the day's log file, such as "20-Dec-2024" ("%d-%b-%Y").
std::string log_file_name(std::time_t when);

// Whether `name` is one the board gives the files of a log folder: the
// personal dictionary's, or a daily log's in any language of the month's
// name, with the calendar year or, as the board wrote them before, the year
// of the week ("30-Dec-2025" for 30 December 2024).
bool is_own_log_file_name(std::string_view name);

// Today's log file of a board and the lines written into it.
class UsageLogFile {
 public:
  // Log files are named from `dir`, the board's working directory.
  explicit UsageLogFile(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~UsageLogFile() { close(); }
  UsageLogFile(const UsageLogFile&) = delete;
  UsageLogFile& operator=(const UsageLogFile&) = delete;

  // Opens `path` for appending as the stream and remembers it as the path.
  void open(const std::string& path);
  // Closes the stream on today's log file and forgets its path.
  void close();

  // Writes one line; the format holds exactly one "%s". Every line is on disk
  // when this returns, so no line is lost to a crash, a kill or a power cut. A
  // line that cannot be written is lost whole (said once on standard error,
  // and the next line tries again); a file whose last line was cut gets the
  // line on a line of its own.
  [[gnu::format(printf, 2, 0)]] void write_line(const char* format, const std::string& text);

  // The stream on today's log file, opened for appending; null while a reader
  // has it closed, or when the file could not be opened (a link or anything
  // but a regular file in its place is left alone; lines are then lost, and
  // said so once on standard error). It only carries the descriptor: lines
  // never wait in its buffer.
  std::FILE* const& stream() const { return fp_; }
  // The path of today's log file, as the board names it, once it has started.
  const std::string& path() const { return logfile_; }

 private:
  friend class LogPause;
  void reopen();
  void say_failure(const char* doing, int error);

  std::FILE* fp_ = nullptr;
  std::string logfile_;
  std::filesystem::path dir_;
  // Pauses may nest (a reader calling another reader): only the outermost
  // one closes and reopens, so the stream stays closed until every reader is
  // done and no stream is opened twice.
  int pause_depth_ = 0;
  FailureNotice notice_;
};

// While one of these lives, the log's stream is closed so that outside
// programs reading the log folder see every line written so far; it is
// reopened afterwards.
class LogPause {
 public:
  explicit LogPause(UsageLogFile& log);
  ~LogPause();
  LogPause(const LogPause&) = delete;
  LogPause& operator=(const LogPause&) = delete;

 private:
  UsageLogFile& log_;
};
