#include "engine/logs/usage_log.h"

#include <array>
#include <cerrno>
#include <unistd.h>

#include "engine/system/failure_notice.h"
#include "engine/system/files.h"

std::FILE* fp = nullptr;
std::string logfile;

namespace {

// Pauses may nest (a reader calling another reader): only the outermost one
// closes and reopens, so the stream stays closed until every reader is done
// and no stream is opened twice.
int pause_depth = 0;

FailureNotice log_notice;

void say_failure(const char* doing, int error) {
  std::string why = failure_text(error);
  if (error == ELOOP || error == not_a_regular_file) why += ", left as it is";
  log_notice.failed("cannot " + std::string(doing) + " the log file " + logfile + " (" + why +
                    "); log lines are lost until it can be written");
}

void reopen() {
  // The stream only carries the descriptor: lines are written whole with
  // write(2), never from its buffer. "e": the outside programs do not
  // inherit it.
  AppendFile file;
  int error = file.open(logfile);
  if (error == 0) {
    fp = fdopen(file.fd(), "ae");
    if (fp) file.release();
    error = errno;
  }
  if (!fp) say_failure("open", error);
}

}  // namespace

std::string log_file_name(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 155> name{};
  std::strftime(name.data(), name.size(), "%d-%b-%G", &local);
  return name.data();
}

void open_log(const std::string& path) {
  if (fp) std::fclose(fp);
  fp = nullptr;
  logfile = path;
  log_notice.cleared();
  reopen();
}

void close_log() {
  if (fp) std::fclose(fp);
  fp = nullptr;
  logfile.clear();
}

void write_log_line(const char* format, const std::string& text) {
  // A log that could not be opened is tried again with every line.
  if (!fp && pause_depth == 0 && !logfile.empty()) reopen();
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
    log_notice.cleared();
  }
}

LogPause::LogPause() {
  if (pause_depth++ > 0) return;
  if (fp) std::fclose(fp);
  fp = nullptr;
}

LogPause::~LogPause() {
  if (--pause_depth > 0) return;
  if (!logfile.empty()) reopen();
}
