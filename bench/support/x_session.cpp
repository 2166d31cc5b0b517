/*
 * Drives a program on an X display through its windows and the pointer, and reads its running
 * costs from /proc. Opening the display selects the root window's map events, on which each later
 * wait for a window depends. Logging in chains the steps: start the program, wait for the login,
 * click, wait for the board. Waiting discards the events it passes over, so windows must be
 * awaited in the order they appear. A started program stays the caller's child, to be waited for
 * or killed even when the login failed.
 */
#include "support/x_session.h"

#include <X11/Xutil.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace xsession {

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Works on its own copy, so the caller's order is kept. The values 1, 2, 3 and 10 give 2.5; no
// values give 0.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool XTest::load() {
  // The handle is never closed, because the two pointers lead into the library.
  void* lib = dlopen("libXtst.so.6", RTLD_NOW);
  if (!lib) return false;
  motion = reinterpret_cast<decltype(motion)>(dlsym(lib, "XTestFakeMotionEvent"));
  button = reinterpret_cast<decltype(button)>(dlsym(lib, "XTestFakeButtonEvent"));
  return motion && button;
}

Clock::time_point XTest::click(Display* d, int x, int y) const {
  // Screen -1 means the screen the pointer is on. The flush sends the motion now, so that the
  // pause below really follows it.
  motion(d, -1, x, y, 0);
  XFlush(d);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Drops what the motion caused, and does its round trip before the time is taken so that it is
  // not measured.
  drain(d);
  auto clicked = Clock::now();
  button(d, 1, True, 0);
  button(d, 1, False, 0);
  XFlush(d);
  return clicked;
}

Display* open_display(XTest& xtest) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "cannot open the X display %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)");
    return nullptr;
  }
  if (!xtest.load()) {
    std::fprintf(stderr, "the XTest client library (libXtst.so.6) is missing\n");
    XCloseDisplay(d);
    return nullptr;
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  // Makes sure the server has the selection before a program is started, or an early window could
  // be missed.
  XSync(d, False);
  return d;
}

LoggedIn start_and_log_in(Display* d, const XTest& xtest, const std::string& kivo, const fs::path& dir,
                          const std::vector<std::string>& env, std::chrono::seconds board_within) {
  LoggedIn in;
  // Map events left from an earlier run could otherwise pass for this program's windows.
  drain(d);
  // The path is made absolute because the child changes to `dir` before it is executed.
  in.pid = start_program({fs::absolute(kivo).string()}, dir, dir / "kivo.out", env);
  if (in.pid < 0) {
    in.error = "cannot start " + kivo;
    return in;
  }
  auto login = wait_for_map(d, "User Name", Clock::now() + std::chrono::seconds(20));
  if (!login) {
    in.error = "the login window was not mapped within 20 s";
    return in;
  }
  // A window that is mapped need not be drawn or ready for a click yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto ok = ok_button_point(d, login->first, ClickPoint{});
  if (!ok) {
    in.error = "the login window is not viewable";
    return in;
  }
  xtest.click(d, ok->first, ok->second);
  auto board = wait_for_map(d, "KIVO", Clock::now() + board_within);
  if (!board) {
    in.error = "the board window was not mapped within " + std::to_string(board_within.count()) + " s of the click";
    return in;
  }
  in.board = board->first;
  return in;
}

int measure_each_locale(const std::vector<std::string>& locales,
                        const std::function<int(Display*, const XTest&, const std::string&)>& measure) {
  XTest xtest;
  Display* d = open_display(xtest);
  if (!d) return 1;
  int failures = 0;
  // A failing locale does not stop the ones after it.
  for (const auto& locale : locales) failures += measure(d, xtest, locale);
  XCloseDisplay(d);
  return failures == 0 ? 0 : 1;
}

namespace {

std::string window_name(Display* d, Window w) {
  char* name = nullptr;
  std::string out;
  if (XFetchName(d, w, &name) && name) {
    out = name;
    XFree(name);
  }
  return out;
}

}  // namespace

std::optional<std::pair<Window, Clock::time_point>> wait_for_map(Display* d, const std::string& name,
                                                                 Clock::time_point deadline) {
  int fd = ConnectionNumber(d);
  for (;;) {
    // Stands for events already queued; after a select it is replaced by the moment the connection
    // became readable, before any window name is fetched.
    auto arrived = Clock::now();
    // Sleep only when Xlib's queue is empty: events already read from the connection would not
    // wake select.
    if (XPending(d) == 0) {
      auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      fd_set set;
      FD_ZERO(&set);
      FD_SET(fd, &set);
      // Seconds and the rest: 2500000 microseconds left become 2 s and 500000.
      timeval tv{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
      int r = select(fd + 1, &set, nullptr, nullptr, &tv);
      arrived = Clock::now();
      // A timeout or a signal goes round again, and the deadline is checked there.
      if (r <= 0) continue;
    }
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      // Events after the match stay queued for the next wait.
      if (ev.type == MapNotify && window_name(d, ev.xmap.window) == name)
        return std::make_pair(ev.xmap.window, arrived);
    }
  }
}

std::optional<std::pair<int, int>> ok_button_point(Display* d, Window login, const ClickPoint& at) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, login, &a) || a.map_state != IsViewable) return std::nullopt;
  int x, y;
  Window child;
  // In a window 800 wide at (100, 50) on the root, the default point is (680, 270) inside it and
  // (780, 320) on the root.
  XTranslateCoordinates(d, login, DefaultRootWindow(d), a.width - at.from_right, at.from_top, &x, &y, &child);
  return std::make_pair(x, y);
}

void drain(Display* d) {
  // The round trip brings in the events of all requests sent so far, not just those already
  // received.
  XSync(d, False);
  while (XPending(d) > 0) {
    XEvent ev;
    XNextEvent(d, &ev);
  }
}

void ask_to_close(Display* d, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With no event mask the server sends the message to the client that created the window. It is
  // only a request, so the program may still be running afterwards.
  XSendEvent(d, w, False, NoEventMask, &ev);
  XFlush(d);
}

pid_t start_program(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& out,
                    const std::vector<std::string>& env) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The actions run in this order in the child, so a relative output path is taken from `dir`, and
  // standard error joins the file only once standard output has been opened on it.
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&fa, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // The key keeps its "=", so that overriding LANG does not also drop LANGUAGE.
    std::string key = entry.substr(0, entry.find('=') + 1);
    bool overridden = std::any_of(env.begin(), env.end(), [&](const std::string& s) { return s.rfind(key, 0) == 0; });
    if (!overridden) environment.push_back(entry);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  // These pointers lead into the strings of `argv` and `environment`, which must stay unchanged
  // until the spawn. Both lists end with a null, as exec requires.
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  // There is no search through PATH, so the first argument must be a path to the program.
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

bool wait_exit(pid_t pid, std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    int status;
    // Success also reaps the child, after which its pid must not be waited for or killed again.
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// Only for a child not yet reaped, since its pid could by then belong to another process.
void kill_and_reap(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

long status_kb(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    // The key is given with its colon: for "VmRSS:" the line "VmRSS:  5120 kB" gives 5120, as atol
    // skips the blanks and stops at the unit.
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  }
  return -1;
}

std::pair<long long, long long> cpu_ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may itself hold blanks or parentheses, so fields
  // are counted from the last one.
  auto close = all.rfind(')');
  if (close == std::string::npos) return {-1, -1};
  std::istringstream rest(all.substr(close + 2));
  std::vector<std::string> f;
  std::string w;
  while (rest >> w) f.push_back(w);
  // Field 3 (state) is f[0]; utime is field 14, so f[11].
  if (f.size() < 15) return {-1, -1};
  // The second sum covers only children that the process has already waited for.
  return {std::stoll(f[11]) + std::stoll(f[12]), std::stoll(f[13]) + std::stoll(f[14])};
}

long long thread_run_ns(pid_t pid) {
  long long total = 0;
  std::error_code ec;
  // A process that is gone gives 0 through the error code. Threads that have ended are no longer
  // listed, so their time drops out of the total.
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    long long ns = 0;
    if (in >> ns) total += ns;
  }
  return total;
}

long long main_thread_run_ns(pid_t pid) {
  // The main thread's id equals the process id.
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  return in >> ns ? ns : 0;
}

std::vector<std::pair<std::string, long>> resident_by_mapping(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::vector<std::pair<std::string, long>> out;
  std::string line, name;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "Rss:") {
      long kb = 0;
      words >> kb;
      auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == name; });
      if (it == out.end()) {
        out.emplace_back(name, kb);
      } else {
        // A library is mapped in several parts whose figures add up under its name: 100 kB and 20
        // kB give one entry of 120.
        it->second += kb;
      }
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      std::string perms, offset, device, inode;
      words >> perms >> offset >> device >> inode;
      std::getline(words >> std::ws, name);
      if (name.empty()) name = "[anon]";
    }
  }
  return out;
}

}  // namespace xsession
