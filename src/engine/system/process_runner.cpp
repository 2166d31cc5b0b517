#include "engine/system/process_runner.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/system/child_start.h"
#include "engine/system/owned_fd.h"
#include "engine/system/stop_request.h"

extern char** environ;

namespace {

std::vector<char*> c_argv(const Argv& argv) {
  std::vector<char*> out;
  for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// The file a program name stands for: the name itself when it holds a '/',
// else the first executable of that name on the search path; empty when there
// is none. The spawn is handed this file rather than left to search, because a
// spawn that returns before its child has run (a fork standing in for vfork,
// as under a user-mode emulator) cannot report a program that is not there.
std::string program_file(const std::string& name, const RunPlace& place) {
  auto executable = [](const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0;
  };
  if (name.empty()) return {};
  // The child starts in the place's folder before the program is looked
  // up, so a name is checked as found from there but handed over as it is:
  // a script sees itself under the name it was given.
  if (name.find('/') != std::string::npos) return executable(place.resolve(name)) ? name : std::string();
  const char* search = getenv("PATH");
  std::string_view dirs = search ? search : "/bin:/usr/bin";
  for (;;) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    std::string file = (dir.empty() ? std::string(".") : std::string(dir)) + '/' + name;
    if (executable(place.resolve(file))) return file;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

// The board's environment with the place's variables in place of its own of
// the same names; it points into both, which outlive the start.
std::vector<char*> child_environment(const Environment& added) {
  std::vector<char*> out;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = std::any_of(added.begin(), added.end(), [name](const std::string& a) {
      return a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=';
    });
    if (!replaced) out.push_back(*e);
  }
  for (const auto& a : added) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// Starts one program in the place's folder with the given standard input and
// output (-1 keeps the parent's) in the process group `group` (0 makes a new
// one). The child holds
// only these three: every other descriptor is closed in it, whether or not its
// opener asked for close-on-exec (the toolkit's X connection, a library's
// files, a descriptor inherited by the board itself).
pid_t start(const Argv& argv, int in, int out, pid_t group, const RunPlace& place) {
  std::string file = program_file(argv.empty() ? std::string() : argv[0], place);
  if (file.empty()) return -1;
  auto args = c_argv(argv);
  std::vector<char*> variables;
  if (!place.environment.empty()) variables = child_environment(place.environment);
  ChildSetup setup;
  setup.file = file.c_str();
  setup.argv = args.data();
  setup.envp = variables.empty() ? environ : variables.data();
  setup.dir = place.dir.empty() ? nullptr : place.dir.c_str();
  setup.in = in;
  setup.out = out;
  setup.group = group;
  pid_t pid = start_child(setup);
  if (pid < 0) return -1;
  // The child joins its group itself, but after a spawn that returned before
  // the child ran, a later stage of a pipeline could come to that only once
  // the first stage has ended and been waited for, and the group has gone.
  // Joining it here as well settles it; a child that has already run its exec
  // had joined, and refuses this harmlessly.
  setpgid(pid, group == 0 ? pid : group);
  return pid;
}

int status_of(int wstatus) { return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1; }

// Without process descriptors the wait looks at the children this often.
constexpr int polling_tick_ms = 20;

struct Waited {
  std::vector<int> statuses;
  bool killed = false;
  // For each child, the signal that ended it; 0 when none did.
  std::vector<int> signals;
};

// Waits for every child, killing their process groups (groups[i] is that of
// pids[i]) once the limit has passed or a stop is requested. Only the groups
// of children not yet reaped are killed: a group whose processes have all been
// collected may already be the number of an unrelated one. With a process descriptor per child the wait
// sleeps in the kernel until a child ends, the limit passes or the stop comes;
// without them it looks every polling tick.
class ChildWait {
 public:
  // With `end_leftovers`, each child's group is killed when the child has
  // ended and before it is collected, while its number cannot yet be another
  // group's: only for children that are alone in their group.
  ChildWait(std::vector<pid_t> pids, std::vector<pid_t> groups, bool use_pidfd, const StopRequest* stop,
            bool end_leftovers = false)
      : pids_(std::move(pids)),
        groups_(std::move(groups)),
        stop_(stop),
        end_leftovers_(end_leftovers),
        statuses_(pids_.size(), -1),
        signals_(pids_.size(), 0),
        done_(pids_.size(), false) {
    for (std::size_t i = 0; i < pids_.size(); ++i) {
      if (pids_[i] < 0) done_[i] = true;
    }
    if (use_pidfd) open_pidfds();
  }

  Waited wait(Limit limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (reap(WNOHANG)) {
      if (stopping() || (limit != no_limit && std::chrono::steady_clock::now() >= deadline)) {
        for (std::size_t i = 0; i < pids_.size(); ++i) {
          if (!done_[i]) kill(-groups_[i], SIGKILL);
        }
        reap(0);
        return {std::vector<int>(pids_.size(), -1), true, std::vector<int>(pids_.size(), 0)};
      }
      sleep_until_something(limit == no_limit ? -1 : ms_until(deadline));
    }
    return {statuses_, false, signals_};
  }

 private:
  bool stopping() const { return stop_ && stop_->requested(); }

  void open_pidfds() {
    for (std::size_t i = 0; i < pids_.size(); ++i) {
      if (done_[i]) continue;
      OwnedFd fd(static_cast<int>(syscall(SYS_pidfd_open, pids_[i], 0)));
      if (fd.get() < 0) {
        pidfds_.clear();
        return;
      }
      pidfds_.push_back(std::move(fd));
    }
  }

  // Collects the children that have ended (all of them with 0 as options);
  // true while any is left.
  bool reap(int options) {
    bool left = false;
    for (std::size_t i = 0; i < pids_.size(); ++i) {
      if (done_[i]) continue;
      if (end_leftovers_ && ended(pids_[i], options)) kill(-groups_[i], SIGKILL);
      int wstatus = 0;
      pid_t r;
      do {
        r = waitpid(pids_[i], &wstatus, options);
      } while (r < 0 && errno == EINTR);
      if (r == 0) {
        left = true;
        continue;
      }
      done_[i] = true;
      if (r == pids_[i]) {
        statuses_[i] = status_of(wstatus);
        if (WIFSIGNALED(wstatus)) signals_[i] = WTERMSIG(wstatus);
      }
    }
    return left;
  }

  // Whether the child has ended, leaving it to be collected.
  static bool ended(pid_t pid, int options) {
    siginfo_t info{};
    int r;
    do {
      r = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | (options & WNOHANG));
    } while (r < 0 && errno == EINTR);
    return r == 0 && info.si_pid == pid;
  }

  static int ms_until(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
  }

  void sleep_until_something(int timeout_ms) {
    std::vector<pollfd> fds;
    if (stop_ && stop_->fd() >= 0) fds.push_back({stop_->fd(), POLLIN, 0});
    if (pidfds_.empty()) {
      timeout_ms = timeout_ms < 0 ? polling_tick_ms : std::min(timeout_ms, polling_tick_ms);
    } else {
      std::size_t k = 0;
      for (std::size_t i = 0; i < pids_.size(); ++i) {
        if (pids_[i] < 0) continue;
        if (!done_[i]) fds.push_back({pidfds_[k].get(), POLLIN, 0});
        ++k;
      }
    }
    int ready;
    do {
      ready = poll(fds.data(), fds.size(), timeout_ms);
    } while (ready < 0 && errno == EINTR);
  }

  std::vector<pid_t> pids_;
  std::vector<pid_t> groups_;
  const StopRequest* stop_;
  bool end_leftovers_;
  std::vector<int> statuses_;
  std::vector<int> signals_;
  std::vector<bool> done_;
  // One per started child, in the order of pids_; empty when the kernel gives none.
  std::vector<OwnedFd> pidfds_;
};

class SpawningRunner final : public ProcessRunner {
 public:
  explicit SpawningRunner(bool use_pidfd) : use_pidfd_(use_pidfd) {}

  using ProcessRunner::run;
  using ProcessRunner::run_pipelines;

  int run(const Argv& argv, Limit limit, const RunPlace& place) override {
    if (place.stop && place.stop->requested()) return -1;
    pid_t pid = start(argv, -1, -1, 0, place);
    if (pid < 0) return -1;
    return ChildWait({pid}, {pid}, use_pidfd_, place.stop).wait(limit).statuses[0];
  }

  RunOutcome run_leaving_nothing(const Argv& argv, Limit limit, const RunPlace& place) override {
    RunOutcome outcome;
    if (place.stop && place.stop->requested()) {
      outcome.killed = true;
      return outcome;
    }
    pid_t pid = start(argv, -1, -1, 0, place);
    if (pid < 0) {
      outcome.start_failed = true;
      return outcome;
    }
    Waited waited = ChildWait({pid}, {pid}, use_pidfd_, place.stop, true).wait(limit);
    outcome.status = waited.statuses[0];
    outcome.killed = waited.killed;
    outcome.signal = waited.signals[0];
    return outcome;
  }

  std::unique_ptr<BesideProgram> start_beside(const Argv& argv, const RunPlace& place) override {
    if (place.stop && place.stop->requested()) return nullptr;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
    OwnedFd read_end(fds[0]);
    OwnedFd write_end(fds[1]);
    OwnedFd nowhere(open("/dev/null", O_WRONLY | O_CLOEXEC));
    pid_t pid = start(argv, read_end.get(), nowhere.get(), 0, place);
    if (pid < 0) return nullptr;
    return std::make_unique<BesideProgram>(pid, write_end.release());
  }

  PipelinesResult run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit, const RunPlace& place) override {
    PipelinesResult result;
    if (place.stop && place.stop->requested()) {
      result.killed = true;
      return result;
    }
    std::vector<pid_t> pids, groups;
    std::vector<std::size_t> sizes;
    for (const auto& p : pipelines) {
      std::size_t before = pids.size();
      if (!start_pipeline(p, pids, groups, place)) result.start_failed = true;
      sizes.push_back(pids.size() - before);
    }
    Waited waited = ChildWait(pids, groups, use_pidfd_, place.stop).wait(limit);
    result.killed = waited.killed;
    std::size_t next = 0;
    for (std::size_t size : sizes) {
      result.statuses.emplace_back(waited.statuses.begin() + next, waited.statuses.begin() + next + size);
      next += size;
    }
    return result;
  }

 private:
  // Every stage gets an entry in pids (-1 when it could not be started, so
  // that the statuses stand for the pipeline's stages) and one in groups.
  static bool start_pipeline(const Pipeline& p, std::vector<pid_t>& pids, std::vector<pid_t>& groups,
                             const RunPlace& place) {
    OwnedFd out;
    if (!p.output.path.empty()) {
      // Never through a link, and only into a regular file: a named pipe
      // must not hold the board up.
      int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (p.output.append ? O_APPEND : O_TRUNC);
      out.reset(open(place.resolve(p.output.path).c_str(), flags, 0644));
      struct stat st {};
      if (out.get() < 0 || fstat(out.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        pids.insert(pids.end(), p.stages.size(), -1);
        groups.insert(groups.end(), p.stages.size(), -1);
        return false;
      }
    }
    OwnedFd in(open("/dev/null", O_RDONLY | O_CLOEXEC));
    pid_t group = 0;
    bool ok = true;
    for (std::size_t i = 0; i < p.stages.size(); ++i) {
      bool last = i + 1 == p.stages.size();
      OwnedFd next_in;
      OwnedFd stage_out;
      if (!last) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
          pids.insert(pids.end(), p.stages.size() - i, -1);
          groups.insert(groups.end(), p.stages.size() - i, -1);
          return false;
        }
        next_in.reset(fds[0]);
        stage_out.reset(fds[1]);
      }
      int out_fd = last ? out.get() : stage_out.get();
      pid_t pid = start(p.stages[i], in.get(), out_fd, group, place);
      if (pid < 0) {
        ok = false;
      } else if (group == 0) {
        group = pid;
      }
      pids.push_back(pid);
      groups.push_back(group);
      in = std::move(next_in);
    }
    return ok;
  }

  bool use_pidfd_;
};

}  // namespace

std::string RunPlace::resolve(const std::string& name) const {
  if (dir.empty() || (!name.empty() && name[0] == '/')) return name;
  return (dir / name).string();
}

RunOutcome ProcessRunner::run_leaving_nothing(const Argv& argv, Limit limit, const RunPlace& place) {
  RunOutcome outcome;
  outcome.status = run(argv, limit, place);
  return outcome;
}

std::unique_ptr<BesideProgram> ProcessRunner::start_beside(const Argv&, const RunPlace&) { return nullptr; }

bool PipelinesResult::complete_after_first() const {
  if (!complete()) return false;
  for (const auto& stages : statuses) {
    for (std::size_t i = 1; i < stages.size(); ++i) {
      if (stages[i] != 0) return false;
    }
  }
  return true;
}

bool program_installed(const std::string& name, const RunPlace& place) { return !program_file(name, place).empty(); }

ProcessRunner& spawning_runner() {
  static SpawningRunner runner(true);
  return runner;
}

ProcessRunner& polling_runner() {
  static SpawningRunner runner(false);
  return runner;
}
