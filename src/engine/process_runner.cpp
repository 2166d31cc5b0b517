#include "engine/process_runner.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

extern char** environ;

namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Fd() { reset(); }
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttr {
  posix_spawnattr_t attr;
  SpawnAttr() { posix_spawnattr_init(&attr); }
  ~SpawnAttr() { posix_spawnattr_destroy(&attr); }
};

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
std::string program_file(const std::string& name) {
  auto executable = [](const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0;
  };
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return executable(name) ? name : std::string();
  const char* search = getenv("PATH");
  std::string_view dirs = search ? search : "/bin:/usr/bin";
  for (;;) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    std::string file = (dir.empty() ? std::string(".") : std::string(dir)) + '/' + name;
    if (executable(file)) return file;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

// Starts one program with the given standard input and output (-1 keeps the
// parent's) in the process group `group` (0 makes a new one). The child holds
// only these three: every other descriptor is closed in it, whether or not its
// opener asked for close-on-exec (the toolkit's X connection, a library's
// files, a descriptor inherited by the board itself).
pid_t start(const Argv& argv, int in, int out, pid_t group) {
  std::string file = program_file(argv.empty() ? std::string() : argv[0]);
  if (file.empty()) return -1;
  SpawnActions fa;
  if (in >= 0) posix_spawn_file_actions_adddup2(&fa.actions, in, STDIN_FILENO);
  if (out >= 0) posix_spawn_file_actions_adddup2(&fa.actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&fa.actions, STDERR_FILENO + 1);
  SpawnAttr sa;
  posix_spawnattr_setpgroup(&sa.attr, group);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&sa.attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&sa.attr, &none);
  posix_spawnattr_setflags(&sa.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  auto args = c_argv(argv);
  pid_t pid = -1;
  if (posix_spawn(&pid, file.c_str(), &fa.actions, &sa.attr, args.data(), environ) != 0) return -1;
  // The child joins its group itself, but after a spawn that returned before
  // the child ran, a later stage of a pipeline could come to that only once
  // the first stage has ended and been waited for, and the group has gone.
  // Joining it here as well settles it; a child that has already run its exec
  // had joined, and refuses this harmlessly.
  setpgid(pid, group == 0 ? pid : group);
  return pid;
}

int status_of(int wstatus) { return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1; }

// Waits for every child, killing their process groups once the limit has
// passed. The wait sleeps in the kernel (a pidfd per child), never spins.
std::vector<int> wait_all(const std::vector<pid_t>& pids, const std::vector<pid_t>& groups, Limit limit) {
  std::vector<int> statuses(pids.size(), -1);
  auto deadline = std::chrono::steady_clock::now() + limit;
  bool killed = false;
  for (std::size_t i = 0; i < pids.size(); ++i) {
    pid_t pid = pids[i];
    if (pid < 0) continue;
    if (limit != no_limit && !killed) {
      Fd pidfd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
      if (pidfd.get() >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{pidfd.get(), POLLIN, 0};
        int ready;
        do {
          ready = poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
          for (pid_t g : groups) kill(-g, SIGKILL);
          killed = true;
        }
      }
    }
    int wstatus = 0;
    pid_t r;
    do {
      r = waitpid(pid, &wstatus, 0);
    } while (r < 0 && errno == EINTR);
    statuses[i] = (r == pid && !killed) ? status_of(wstatus) : -1;
  }
  return statuses;
}

class SpawningRunner final : public ProcessRunner {
 public:
  int run(const Argv& argv, Limit limit) override {
    pid_t pid = start(argv, -1, -1, 0);
    if (pid < 0) return -1;
    return wait_all({pid}, {pid}, limit)[0];
  }

  bool run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit) override {
    std::vector<pid_t> pids, groups;
    bool ok = true;
    for (const auto& p : pipelines) ok = start_pipeline(p, pids, groups) && ok;
    wait_all(pids, groups, limit);
    return ok;
  }

 private:
  static bool start_pipeline(const Pipeline& p, std::vector<pid_t>& pids, std::vector<pid_t>& groups) {
    Fd out;
    if (!p.output.path.empty()) {
      // Never through a link, and only into a regular file: a named pipe
      // must not hold the board up.
      int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (p.output.append ? O_APPEND : O_TRUNC);
      out.reset(open(p.output.path.c_str(), flags, 0644));
      struct stat st {};
      if (out.get() < 0 || fstat(out.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    }
    Fd in(open("/dev/null", O_RDONLY | O_CLOEXEC));
    pid_t group = 0;
    bool ok = true;
    for (std::size_t i = 0; i < p.stages.size(); ++i) {
      bool last = i + 1 == p.stages.size();
      Fd next_in;
      Fd stage_out;
      if (!last) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        next_in.reset(fds[0]);
        stage_out.reset(fds[1]);
      }
      int out_fd = last ? out.get() : stage_out.get();
      pid_t pid = start(p.stages[i], in.get(), out_fd, group);
      if (pid < 0) {
        ok = false;
      } else {
        if (group == 0) {
          group = pid;
          groups.push_back(pid);
        }
        pids.push_back(pid);
      }
      in = std::move(next_in);
    }
    return ok;
  }
};

ProcessRunner* current = nullptr;

}  // namespace

ProcessRunner& spawning_runner() {
  static SpawningRunner runner;
  return runner;
}

ProcessRunner& processes() { return current ? *current : spawning_runner(); }

void set_processes(ProcessRunner* runner) { current = runner; }
