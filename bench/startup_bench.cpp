// Start-up of the real program on an X display (Xvfb, see run_startup.sh):
//   - from the start of build/kivo in a fresh working directory to the login
//     window "User Name" being mapped;
//   - from the click on OK for a new profile to the board window "KIVO"
//     being mapped;
//   - the board process's peak resident memory (VmHWM) just before it is
//     closed, and how long closing takes;
//   - optionally the CPU that the board uses while it scans for a while.
// Map times are taken from the MapNotify events of the root window's
// children, read as they arrive, not by polling.
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/driver_options.h"
#include "support/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace xsession;

struct Options {
  std::string kivo;
  std::string runtime;
  int runs = 20;
  int cpu_seconds = 0;
  bool keep = false;
  ClickPoint click;
  // A log folder to give the profile before the start: the login is then that
  // of a returning user, and the board's start prunes this folder.
  std::string existing_logs;
};

struct RunResult {
  bool ok = false;
  double login_ms = 0;
  double board_ms = 0;
  long vm_hwm_kb = 0;
  long vm_rss_kb = 0;
  double close_ms = 0;
  bool closed_cleanly = false;
  double cpu_percent = -1;
  double child_cpu_percent = -1;
  std::string error;
};

void write_file(const fs::path& p, const std::string& text, mode_t mode) {
  std::ofstream(p) << text;
  fs::permissions(p, static_cast<fs::perms>(mode));
}

// The name that the login window offers.
const char* const default_name = "Tovarelian";

// A working directory made from runtime/, with speech scripts that end at
// once and no users/ folder, so that the default name is a new profile
// (unless a log folder is given for it).
fs::path prepare_workdir(const Options& o) {
  char pattern[] = "/tmp/kivo-startup-XXXXXX";
  fs::path dir = mkdtemp(pattern);
  fs::copy(o.runtime, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(dir / "users");
  if (!o.existing_logs.empty()) {
    fs::path profile = dir / "users" / default_name;
    fs::create_directories(profile);
    fs::copy_file(dir / "aac.conf.default", profile / "aac.conf");
    std::string copy = "cp -a '" + o.existing_logs + "' '" + (profile / "logs").string() + "'";
    if (std::system(copy.c_str()) != 0) std::fprintf(stderr, "cannot copy %s\n", o.existing_logs.c_str());
  }
  for (const char* script : {"playit.sh", "doneit.sh"}) write_file(dir / script, "#!/bin/sh\nexit 0\n", 0755);
  return dir;
}

pid_t start_board(const Options& o, const fs::path& dir, Clock::time_point& started) {
  started = Clock::now();
  return start_program({fs::absolute(o.kivo).string()}, dir, dir / "kivo.out");
}

RunResult one_run(Display* d, const XTest& xtest, const Options& o, int cpu_seconds) {
  RunResult r;
  fs::path dir = prepare_workdir(o);
  drain(d);
  Clock::time_point started;
  pid_t pid = start_board(o, dir, started);
  if (pid < 0) {
    r.error = "cannot start " + o.kivo;
    return r;
  }
  auto fail = [&](const std::string& why) {
    r.error = why;
    kill_and_reap(pid);
    if (!o.keep) fs::remove_all(dir);
    return r;
  };

  auto login = wait_for_map(d, "User Name", started + std::chrono::seconds(10));
  if (!login) return fail("the login window was not mapped within 10 s");
  r.login_ms = ms_between(started, login->second);

  // The person (or carer) needs a moment anyway; let the login window settle
  // so that only the work after the click is measured.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto ok = ok_button_point(d, login->first, o.click);
  if (!ok) return fail("the login window is not viewable");
  auto clicked = xtest.click(d, ok->first, ok->second);
  auto board = wait_for_map(d, "KIVO", clicked + std::chrono::seconds(10));
  if (!board) {
    return fail(
        "the board window was not mapped within 10 s of the click (if the login's layout changed, "
        "give the OK button's place with --click RIGHT,TOP)");
  }
  r.board_ms = ms_between(clicked, board->second);

  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  if (cpu_seconds > 0) {
    auto [self0, kids0] = cpu_ticks(pid);
    auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(cpu_seconds));
    auto [self1, kids1] = cpu_ticks(pid);
    double secs = ms_between(t0, Clock::now()) / 1000;
    double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    r.cpu_percent = 100.0 * static_cast<double>(self1 - self0) / tick / secs;
    r.child_cpu_percent = 100.0 * static_cast<double>(kids1 - kids0) / tick / secs;
  }
  r.vm_hwm_kb = status_kb(pid, "VmHWM:");
  r.vm_rss_kb = status_kb(pid, "VmRSS:");

  auto closing = Clock::now();
  ask_to_close(d, board->first);
  r.closed_cleanly = wait_exit(pid, std::chrono::seconds(5));
  r.close_ms = ms_between(closing, Clock::now());
  if (!r.closed_cleanly) kill_and_reap(pid);
  r.ok = true;
  if (!o.keep) fs::remove_all(dir);
  return r;
}

Options parse(int argc, char** argv) {
  Options o;
  auto click = [&o](const std::string& v) {
    if (std::sscanf(v.c_str(), "%d,%d", &o.click.from_right, &o.click.from_top) != 2) {
      std::fprintf(stderr, "--click takes RIGHT,TOP in pixels from the login window's right edge and its top\n");
      std::exit(2);
    }
  };
  parse_driver_options(argc, argv,
                       {text_option("--kivo", o.kivo, true),
                        text_option("--runtime", o.runtime, true),
                        number_option("--runs", o.runs),
                        number_option("--cpu-seconds", o.cpu_seconds),
                        {"--click", click},
                        {"--existing-logs", [&o](const std::string& v) { o.existing_logs = fs::absolute(v).string(); }},
                        flag_option("--keep", o.keep)},
                       "--kivo PATH --runtime DIR [--runs N] [--cpu-seconds S] [--click RIGHT,TOP]\n"
                       "          [--existing-logs LOGS_DIR] [--keep]\n"
                       "Needs DISPLAY to name a running X server (run_startup.sh starts Xvfb).");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parse(argc, argv);
  XTest xtest;
  Display* d = open_display(xtest);
  if (!d) return 1;

  std::vector<double> login, board, closing;
  std::vector<double> hwm;
  int failures = 0;
  for (int i = 1; i <= o.runs; ++i) {
    RunResult r = one_run(d, xtest, o, 0);
    if (!r.ok) {
      ++failures;
      std::printf("run %2d: FAILED: %s\n", i, r.error.c_str());
      continue;
    }
    login.push_back(r.login_ms);
    board.push_back(r.board_ms);
    closing.push_back(r.close_ms);
    hwm.push_back(static_cast<double>(r.vm_hwm_kb));
    std::printf(
        "run %2d: start -> login mapped %7.1f ms   OK click -> board mapped %7.1f ms   VmHWM %6ld kB   "
        "close %6.1f ms%s\n",
        i, r.login_ms, r.board_ms, r.vm_hwm_kb, r.close_ms, r.closed_cleanly ? "" : " (killed)");
    std::fflush(stdout);
  }

  RunResult cpu;
  if (o.cpu_seconds > 0) {
    std::printf("scanning for %d s with instant speech scripts...\n", o.cpu_seconds);
    std::fflush(stdout);
    cpu = one_run(d, xtest, o, o.cpu_seconds);
    if (!cpu.ok) std::printf("CPU run FAILED: %s\n", cpu.error.c_str());
  }

  auto minmax = [](const std::vector<double>& v) {
    if (v.empty()) return std::string("-");
    char buf[64];
    std::snprintf(buf, sizeof buf, "min %.1f, max %.1f", *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()));
    return std::string(buf);
  };
  std::printf(
      "\nStart-up over %zu runs (%d failed), %s:\n", login.size(), failures,
      o.existing_logs.empty() ? "a new profile" : ("a returning user with the logs of " + o.existing_logs).c_str());
  std::printf("  start -> login window mapped   median %7.1f ms (%s)  target < 300 ms: %s\n", median(login),
              minmax(login).c_str(), !login.empty() && median(login) < 300 ? "PASS" : "FAIL");
  std::printf("  OK click -> board mapped       median %7.1f ms (%s)  target < 300 ms: %s\n", median(board),
              minmax(board).c_str(), !board.empty() && median(board) < 300 ? "PASS" : "FAIL");
  std::printf("  board VmHWM before closing     median %7.0f kB (%s)  target < 40 MB: %s\n", median(hwm),
              minmax(hwm).c_str(), !hwm.empty() && median(hwm) < 40 * 1024 ? "PASS" : "FAIL");
  std::printf("  close request -> process ended median %7.1f ms (%s)\n", median(closing), minmax(closing).c_str());
  if (cpu.ok) {
    std::printf(
        "  CPU while scanning %d s: board process %.3f %% of one core (target < 1 %%: %s), "
        "its finished children (speech scripts) %.3f %%; VmHWM then %ld kB (%s)\n",
        o.cpu_seconds, cpu.cpu_percent, cpu.cpu_percent < 1 ? "PASS" : "FAIL", cpu.child_cpu_percent, cpu.vm_hwm_kb,
        cpu.vm_hwm_kb < 40 * 1024 ? "PASS" : "FAIL");
  }
  XCloseDisplay(d);
  return failures == 0 && (o.cpu_seconds == 0 || cpu.ok) ? 0 : 1;
}
