// Shared helpers of the benchmark programs: temporary working directories
// laid out like the board's, instant speech scripts, the shell as a
// shell-based board would call it, and small statistics.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The source tree and its runtime/ folder (the working-directory files).
fs::path source_dir();
fs::path runtime_dir();
// Where prepared log folders are kept between runs: $KIVO_BENCH_DATA, or
// data/ in the benchmark build folder.
fs::path data_dir();

// KIVO_BENCH_TINY set: the smallest run that still goes through every step,
// as the tests run each benchmark so that none of them rots (log folders of a
// few days, one iteration each). Its figures mean nothing.
bool tiny();
// How many iterations a benchmark makes: 1 when tiny, else
// KIVO_BENCH_ITERATIONS when set, else `normal`.
int iterations(int normal);

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when
// this goes away.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "kivo-bench");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Changes the working directory for as long as it lives.
class InDir {
 public:
  explicit InDir(const fs::path& dir);
  ~InDir();
  InDir(const InDir&) = delete;
  InDir& operator=(const InDir&) = delete;

 private:
  fs::path previous_;
};

// Sends the process's standard output (the board's trace lines) to /dev/null
// for as long as it lives.
class QuietStdout {
 public:
  QuietStdout();
  ~QuietStdout();
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;
};

// A speech script that says nothing and ends at once: "#!/bin/sh", "exit 0".
void write_instant_script(const fs::path& path);
// The word lists of runtime/dict under `workdir`/dict.
void copy_word_lists(const fs::path& workdir);
// cp -a FROM/. TO: a whole tree with its modification times.
void copy_tree(const fs::path& from, const fs::path& to);

// One command line through "sh -c", as a shell-based board runs it.
int sh(const std::string& command);

std::string read_all(const fs::path& path);
void write_all(const fs::path& path, const std::string& text, bool append = false);

double ms_since(Clock::time_point start);
double median(std::vector<double> v);
double percentile(std::vector<double> v, double p);

// Where the benchmark programs print their own report: the standard output
// as it was when the program started, even while QuietStdout is in force.
std::FILE* report();
void set_report_fd(int fd);

}  // namespace bench
