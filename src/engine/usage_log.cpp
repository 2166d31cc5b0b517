#include "engine/usage_log.h"

#include <array>
#include <unistd.h>

std::FILE* fp = nullptr;
std::string logfile;

namespace {

// Pauses may nest (a reader calling another reader): only the outermost one
// closes and reopens, so the stream stays closed until every reader is done
// and no stream is opened twice.
int pause_depth = 0;

void reopen() {
  // "e": the stream is not inherited by the outside programs.
  fp = std::fopen(logfile.c_str(), "ae");
  if (!fp) std::fprintf(stderr, "kivo: cannot open the log file %s; log lines are not kept\n", logfile.c_str());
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
  logfile = path;
  reopen();
}

void close_log() {
  if (fp) std::fclose(fp);
  fp = nullptr;
  logfile.clear();
}

void write_log_line(const char* format, const std::string& text) {
  if (!fp) return;
  std::fprintf(fp, format, text.c_str());
  std::fflush(fp);
  fdatasync(fileno(fp));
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
