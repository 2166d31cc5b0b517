#include "engine/logs/usage_log.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <unistd.h>

#include "engine/logs/log_line.h"
#include "engine/system/failure_notice.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"

std::string log_file_name(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 155> name{};
  // The calendar year: the week's year ("%G") gives 29-31 December and 1-3
  // January the names of days a year away.
  std::strftime(name.data(), name.size(), "%d-%b-%Y", &local);
  return name.data();
}

bool is_own_log_file_name(std::string_view name) {
  if (name == "dict.txt") return true;
  auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // "DD-" the month's short name "-YYYY"; the name is the locale's.
  constexpr std::size_t day_part = 3;
  constexpr std::size_t year_part = 5;
  constexpr std::size_t longest_month = 16;
  if (name.size() <= day_part + year_part || name.size() > day_part + longest_month + year_part) return false;
  std::string_view day = name.substr(0, 2);
  std::string_view month = name.substr(day_part, name.size() - day_part - year_part);
  std::string_view year = name.substr(name.size() - 4);
  if (!digits(day) || name[2] != '-' || name[name.size() - year_part] != '-' || !digits(year)) return false;
  if (day < "01" || day > "31") return false;
  return std::none_of(month.begin(), month.end(),
                      [](char c) { return c == '-' || c == '/' || static_cast<unsigned char>(c) <= ' '; });
}

void UsageLogFile::say_failure(const char* doing, int error) {
  std::string why = failure_text(error);
  if (error == ELOOP || error == not_a_regular_file) why += ", left as it is";
  notice_.failed("cannot " + std::string(doing) + " the log file " + logfile_ + " (" + why +
                 "); log lines are lost until it can be written");
}

void UsageLogFile::reopen() {
  // The stream only carries the descriptor: lines are written whole with
  // write(2), never from its buffer. "e": the outside programs do not
  // inherit it.
  AppendFile file;
  int error = file.open(RunPlace{dir_}.resolve(logfile_));
  if (error == 0) {
    fp_ = fdopen(file.fd(), "ae");
    if (fp_) file.release();
    error = errno;
  }
  if (!fp_) say_failure("open", error);
}

void UsageLogFile::open(const std::string& path) {
  if (fp_) std::fclose(fp_);
  fp_ = nullptr;
  logfile_ = path;
  notice_.cleared();
  reopen();
}

void UsageLogFile::close() {
  if (fp_) std::fclose(fp_);
  fp_ = nullptr;
  logfile_.clear();
}

void UsageLogFile::write_line(const char* format, const std::string& text) {
  // A log that could not be opened is tried again with every line.
  if (!fp_ && pause_depth_ == 0 && !logfile_.empty()) reopen();
  if (!fp_) return;
  std::string line = usage_log_line(format, text);
  if (line.empty()) return;
  int error = append_lines(fileno(fp_), line);
  if (error != 0) {
    say_failure("write to", error);
  } else {
    notice_.cleared();
  }
}

LogPause::LogPause(UsageLogFile& log) : log_(log) {
  if (log_.pause_depth_++ > 0) return;
  if (log_.fp_) std::fclose(log_.fp_);
  log_.fp_ = nullptr;
}

LogPause::~LogPause() {
  if (--log_.pause_depth_ > 0) return;
  if (!log_.logfile_.empty()) log_.reopen();
}
