/*
 * Gives the benchmarks their surroundings: scratch folders, run sizes taken from the environment,
 * and order statistics over timings. The guard classes undo in their destructors what their
 * constructors did, so nested ones unwind in reverse order. Report output goes through one stream,
 * bound to a descriptor on first use, which lets it bypass a redirected standard output.
 */
#include "bench_env.h"

#include "engine/system/process_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifndef KIVO_SOURCE_DIR
#error "KIVO_SOURCE_DIR must name the source tree"
#endif
#ifndef KIVO_BENCH_DATA_DEFAULT
#error "KIVO_BENCH_DATA_DEFAULT must name the folder of prepared log folders"
#endif

namespace bench {

namespace {

// Must be set before the first report() call, which settles the stream for good.
int report_fd = STDOUT_FILENO;

std::string quoted(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) {
    if (c == '\'') {
      // Closes the quote, adds an escaped one and reopens: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

fs::path source_dir() { return KIVO_SOURCE_DIR; }
fs::path runtime_dir() { return source_dir() / "runtime"; }

bool tiny() {
  const char* setting = std::getenv("KIVO_BENCH_TINY");
  return setting && *setting;
}

int iterations(int normal) {
  if (tiny()) return 1;
  const char* s = std::getenv("KIVO_BENCH_ITERATIONS");
  // Text that is no number, zero or a negative count falls back to `normal`.
  return s && std::atoi(s) > 0 ? std::atoi(s) : normal;
}

fs::path data_dir() {
  const char* setting = std::getenv("KIVO_BENCH_DATA");
  return setting && *setting ? fs::path(setting) : fs::path(KIVO_BENCH_DATA_DEFAULT);
}

TempDir::TempDir(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

InDir::InDir(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
InDir::~InDir() { fs::current_path(previous_); }

QuietStdout::QuietStdout() {
  // Text still buffered belongs to the old output, so it must leave before the descriptor changes.
  std::fflush(stdout);
  saved_ = dup(STDOUT_FILENO);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(null, STDOUT_FILENO);
  close(null);
}

QuietStdout::~QuietStdout() {
  // Flushed first, so that text printed meanwhile goes to /dev/null rather than to the restored
  // output.
  std::fflush(stdout);
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
}

void write_instant_script(const fs::path& path) {
  write_all(path, "#!/bin/sh\nexit 0\n");
  chmod(path.c_str(), 0755);
}

void copy_word_lists(const fs::path& workdir) {
  fs::create_directories(workdir / "dict");
  for (const char* name : {"A2Zwordslist.txt", "temp.txt"}) {
    fs::copy_file(runtime_dir() / "dict" / name, workdir / "dict" / name, fs::copy_options::overwrite_existing);
  }
}

void copy_tree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (sh("cp -a " + quoted(from) + "/. " + quoted(to)) != 0) {
    throw std::runtime_error("cannot copy " + from.string() + " to " + to.string());
  }
}

int sh(const std::string& command) { return spawning_runner().run_shell(command, no_limit); }

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& path, const std::string& text, bool append) {
  std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  out << text;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  if (p >= 1) return v.back();
  // The median of an even count is the mean of the two middle values.
  double pos = p * static_cast<double>(v.size() - 1);
  // With four values and p 0.5, pos is 1.5: lo is 1, frac is 0.5, and the result is the mean of
  // v[1] and v[2].
  auto lo = static_cast<std::size_t>(pos);
  double frac = pos - static_cast<double>(lo);
  return lo + 1 < v.size() ? v[lo] * (1 - frac) + v[lo + 1] * frac : v[lo];
}

std::FILE* report() {
  static std::FILE* out = report_fd == STDOUT_FILENO ? stdout : fdopen(report_fd, "w");
  return out;
}

void set_report_fd(int fd) { report_fd = fd; }

}  // namespace bench
