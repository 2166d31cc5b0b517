// Appends event lines to the journal file of the day. Each line goes to the
// file in one write as soon as it is made, so a kill loses at most the line
// being written; a line that cannot be written is dropped without waiting
// and said once on standard error.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/journal/clock.h"

class JournalWriter {
 public:
  JournalWriter() = default;
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Lines go into `folder` from now on: named as the board names it (and so
  // in what is said of it), found from the working directory `dir`.
  void open(const std::string& folder, const std::filesystem::path& dir = {});
  void close();
  bool is_open() const { return open_; }

  // One event line: the local time stamp of `wall_ms`, a tab, the fields.
  void write(std::int64_t wall_ms, std::string_view fields);

  // While held, lines stay in the file they go to now even when the date
  // turns, so that a sentence begun before midnight is tallied whole in the
  // day it was begun; the turn is marked with a `midnight` line. Released,
  // the next line goes to the file of its own day.
  void hold_day(bool held);

 private:
  void open_day(std::chrono::year_month_day day);
  // `stamp` is of a later date than the lines before it in a held file.
  void mark_midnight(const LocalStamp& stamp);
  // `error`: an errno value or a failure code of AppendFile::open.
  void lost(const std::string& what, int error);

  std::atomic<bool> open_{false};
  std::mutex mutex_;
  std::string folder_;
  std::filesystem::path dir_;
  // The date of the file open, and of the last line written to it.
  std::chrono::year_month_day day_{};
  std::chrono::year_month_day stamped_day_{};
  bool held_ = false;
  int fd_ = -1;
  bool told_ = false;
};
