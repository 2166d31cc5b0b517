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

 private:
  void open_day(std::chrono::year_month_day day);
  // `error`: an errno value or a failure code of AppendFile::open.
  void lost(const std::string& what, int error);

  std::atomic<bool> open_{false};
  std::mutex mutex_;
  std::string folder_;
  std::filesystem::path dir_;
  std::chrono::year_month_day day_{};
  int fd_ = -1;
  bool told_ = false;
};
