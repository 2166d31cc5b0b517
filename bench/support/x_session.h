// Driving a real program on an X display from outside, for the benchmarks
// that run the board itself: its windows' MapNotify events as they arrive,
// the pointer through XTest, the close request a window manager sends, and
// what /proc says about the process.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xsession {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b);
double median(std::vector<double> v);

// The two calls of the XTest extension that synthesise the pointer, taken
// from the client library at run time so that no development package is
// needed for them.
struct XTest {
  int (*motion)(Display*, int, int, int, unsigned long) = nullptr;
  int (*button)(Display*, unsigned int, Bool, unsigned long) = nullptr;
  bool load();
  // Moves the pointer to (x, y) on the root window, lets it settle and clicks
  // button 1; returns when the click was sent.
  Clock::time_point click(Display* d, int x, int y) const;
};

// Where to click OK, from the login window's right edge and its top. The
// toolkit draws the login's widgets in client-side windows, so the button has
// no X window of its own to find. The grid of the login keeps the first 300
// pixels of the window (the row of Settings lies below it); at the board font
// the OK button fills the grid's lower right (about 235 x 35 pixels, 13 from
// the grid's bottom and 20 from the right), and this point lies inside it.
struct ClickPoint {
  int from_right = 120;
  int from_top = 270;
};

// Opens the display named by DISPLAY, with the root window's substructure
// selected so that wait_for_map sees windows being mapped, and loads XTest;
// null, after saying why on standard error, when either fails.
Display* open_display(XTest& xtest);

// Waits for the MapNotify of a top-level window called `name` (the root
// window's substructure must be selected); the time is that at which the
// event became readable.
std::optional<std::pair<Window, Clock::time_point>> wait_for_map(Display* d, const std::string& name,
                                                                 Clock::time_point deadline);
// The root-window point of the OK button of a viewable login window.
std::optional<std::pair<int, int>> ok_button_point(Display* d, Window login, const ClickPoint& at);
// Reads and drops every event queued so far.
void drain(Display* d);
// Sends WM_DELETE_WINDOW, as a window manager does for the close button.
void ask_to_close(Display* d, Window w);

// Starts `argv` in `dir` with standard output and error into `out` and
// standard input from /dev/null; `env` adds to (or overrides) the
// environment. -1 when it cannot be started.
pid_t start_program(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& out,
                    const std::vector<std::string>& env = {});
// A start of the program `kivo` in `dir` (output into dir/kivo.out, `env`
// added), taken through the login's OK with its default name to the board.
// On the way a failure says why in `error`; `pid` is the program's whenever
// it was started, so that the caller can end it.
struct LoggedIn {
  pid_t pid = -1;
  Window board = 0;
  std::string error;
};
LoggedIn start_and_log_in(Display* d, const XTest& xtest, const std::string& kivo, const fs::path& dir,
                          const std::vector<std::string>& env, std::chrono::seconds board_within);

// Opens the display, runs `measure` once for each locale on it, closes it:
// the exit status of a driver, 0 when every measure returned 0 failures.
int measure_each_locale(const std::vector<std::string>& locales,
                        const std::function<int(Display*, const XTest&, const std::string&)>& measure);

// Waits up to `limit` for the child to end; false when it did not.
bool wait_exit(pid_t pid, std::chrono::milliseconds limit);
// Ends a child that did not end by itself.
void kill_and_reap(pid_t pid);

// A "Key:  N kB" line of /proc/PID/status; -1 when there is none.
long status_kb(pid_t pid, const char* key);
// utime + stime and cutime + cstime of a process, in clock ticks.
std::pair<long long, long long> cpu_ticks(pid_t pid);
// The time every thread of the process has run so far, in nanoseconds, from
// /proc/PID/task/*/schedstat (exact, unlike the tick-granular counters).
long long thread_run_ns(pid_t pid);
// The same for the main thread alone (the toolkit's, in the board).
long long main_thread_run_ns(pid_t pid);
// Resident kB per mapping name (a file, [heap], [stack], [anon] ...) from
// /proc/PID/smaps.
std::vector<std::pair<std::string, long>> resident_by_mapping(pid_t pid);

}  // namespace xsession
