#include "engine/logs/usage_log.h"

#include <array>
#include <cerrno>
#include <unistd.h>

#include "engine/system/failure_notice.h"
#include "engine/system/files.h"
#include "engine/system/process_runner.h"

std::string log_file_name(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 155> name{};
  std::strftime(name.data(), name.size(), "%d-%b-%G", &local);
  return name.data();
}

void UsageLogFile::say_failure(const char* doing, int error) {
  std::string why = failure_text(error);
  if (error == ELOOP || error == not_a_regular_file) why += ", left as it is";
  notice_.failed("cannot " + std::string(doing) + " the log file " + logfile + " (" + why +
                 "); log lines are lost until it can be written");
}

void UsageLogFile::reopen() {
  // The stream only carries the descriptor: lines are written whole with
  // write(2), never from its buffer. "e": the outside programs do not
  // inherit it.
  AppendFile file;
  int error = file.open(RunPlace{dir_}.resolve(logfile));
  if (error == 0) {
    fp = fdopen(file.fd(), "ae");
    if (fp) file.release();
    error = errno;
  }
  if (!fp) say_failure("open", error);
}

void UsageLogFile::open(const std::string& path) {
  if (fp) std::fclose(fp);
  fp = nullptr;
  logfile = path;
  notice_.cleared();
  reopen();
}

void UsageLogFile::close() {
  if (fp) std::fclose(fp);
  fp = nullptr;
  logfile.clear();
}

void UsageLogFile::write_line(const char* format, const std::string& text) {
  // A log that could not be opened is tried again with every line.
  if (!fp && pause_depth_ == 0 && !logfile.empty()) reopen();
  if (!fp) return;
  int size = std::snprintf(nullptr, 0, format, text.c_str());
  if (size < 0) return;
  std::string line(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(line.data(), line.size(), format, text.c_str());
  line.pop_back();
  int error = append_lines(fileno(fp), line);
  if (error != 0) {
    say_failure("write to", error);
  } else {
    notice_.cleared();
  }
}

LogPause::LogPause(UsageLogFile& log) : log_(log) {
  if (log_.pause_depth_++ > 0) return;
  if (log_.fp) std::fclose(log_.fp);
  log_.fp = nullptr;
}

LogPause::~LogPause() {
  if (--log_.pause_depth_ > 0) return;
  if (!log_.logfile.empty()) log_.reopen();
}
