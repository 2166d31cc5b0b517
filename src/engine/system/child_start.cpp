// The board starts a speech program for every item it offers, so a start is
// kept as cheap as the kernel allows. The child is cloned sharing the caller's
// memory, with the caller held until the exec (as posix_spawn does), and runs
// on a stack in the caller's own frame: posix_spawn maps a fresh stack for
// every child, each of whose pages faults when touched, and its unmapping
// makes the kernel flush the other processors' address caches. Until its exec
// the child makes only system calls of its own: a library function there, or
// a sanitizer's bookkeeping, would change the caller's state.
#include "engine/system/child_start.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#define KIVO_CHILD_CODE __attribute__((no_sanitize("address", "thread", "undefined"), noinline))

// The C library's clone under its own name. ThreadSanitizer takes over
// `clone` and does a fork's bookkeeping in the child, which here shares the
// caller's memory: the caller then counts as a forked child and may start no
// thread.
extern "C" int __clone(int (*fn)(void*), void* stack, int flags, void* arg, ...);

namespace {

// The kernel's own layout of a signal action, the same on x86_64, arm and
// aarch64; the child reads only the handler.
struct KernelAction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  unsigned long mask[8 / sizeof(unsigned long)];  // 64 signals, in words
};
constexpr long kernel_mask_size = 8;
constexpr int last_signal = 64;

struct Start {
  const ChildSetup* setup;
  int error;  // set by the child when a step or its exec failed
};

KIVO_CHILD_CODE long call(long n, long a = 0, long b = 0, long c = 0, long d = 0) {
  long r = syscall(n, a, b, c, d);
  return r < 0 ? -errno : r;
}

// Ends a child that could not run its program, with the reason left for the
// caller.
[[noreturn]] KIVO_CHILD_CODE void give_up(Start* start, long error) {
  start->error = static_cast<int>(-error);
  for (;;) syscall(SYS_exit, 127);
}

KIVO_CHILD_CODE void put_standard(Start* start, int fd, int standard) {
  if (fd < 0) return;
  if (fd == standard) {
    // Already in place: it only has to outlive the exec.
    long flags = call(SYS_fcntl, fd, F_GETFD);
    if (flags >= 0) call(SYS_fcntl, fd, F_SETFD, flags & ~FD_CLOEXEC);
    return;
  }
  if (long r = call(SYS_dup3, fd, standard, 0); r < 0) give_up(start, r);
}

// Where the kernel has no close_range: every descriptor up to the limit.
KIVO_CHILD_CODE void close_one_by_one() {
  unsigned long long limit[2] = {1024, 1024};  // the current and the highest
  if (call(SYS_prlimit64, 0, RLIMIT_NOFILE, 0, reinterpret_cast<long>(limit)) < 0 || limit[0] > (1u << 20)) {
    limit[0] = 1024;
  }
  for (unsigned long long fd = STDERR_FILENO + 1; fd < limit[0]; ++fd) call(SYS_close, static_cast<long>(fd));
}

KIVO_CHILD_CODE int child(void* arg) {
  auto* start = static_cast<Start*>(arg);
  const ChildSetup& c = *start->setup;
  // A handler of the caller must never run here, in memory shared with it, so
  // each one goes back to its default before the mask opens (the exec would
  // reset them only afterwards). SIGPIPE goes back even when ignored, so that
  // a stage of a pipeline ends on a closed pipe, as under a shell.
  KernelAction fallback{};
  fallback.handler = SIG_DFL;
  for (int sig = 1; sig <= last_signal; ++sig) {
    KernelAction now{};
    if (call(SYS_rt_sigaction, sig, 0, reinterpret_cast<long>(&now), kernel_mask_size) < 0) continue;
    if (sig == SIGPIPE || (now.handler != SIG_DFL && now.handler != SIG_IGN)) {
      call(SYS_rt_sigaction, sig, reinterpret_cast<long>(&fallback), 0, kernel_mask_size);
    }
  }
  if (long r = call(SYS_setpgid, 0, c.group); r < 0) give_up(start, r);
  if (c.dir) {
    if (long r = call(SYS_chdir, reinterpret_cast<long>(c.dir)); r < 0) give_up(start, r);
  }
  put_standard(start, c.in, STDIN_FILENO);
  put_standard(start, c.out, STDOUT_FILENO);
  if (call(SYS_close_range, STDERR_FILENO + 1, ~0U, 0) < 0) close_one_by_one();
  unsigned long long none = 0;
  call(SYS_rt_sigprocmask, SIG_SETMASK, reinterpret_cast<long>(&none), 0, kernel_mask_size);
  long r =
      call(SYS_execve, reinterpret_cast<long>(c.file), reinterpret_cast<long>(c.argv), reinterpret_cast<long>(c.envp));
  give_up(start, r);
}

}  // namespace

pid_t start_child(const ChildSetup& setup) {
  Start start{&setup, 0};
  // What the child runs on until its exec; a few system calls need little.
  alignas(64) char stack[16384];
  // Every signal stays blocked from the clone until the child has reset its
  // handlers, the C library's own among them (which its sigprocmask leaves
  // open); the caller's mask comes back as soon as it goes on.
  unsigned long long all = ~0ULL, before = 0;
  syscall(SYS_rt_sigprocmask, SIG_SETMASK, &all, &before, kernel_mask_size);
  pid_t pid = __clone(child, stack + sizeof stack, CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
  int clone_error = errno;
  syscall(SYS_rt_sigprocmask, SIG_SETMASK, &before, nullptr, kernel_mask_size);
  if (pid < 0) {
    errno = clone_error;
    return -1;
  }
  if (start.error != 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    errno = start.error;
    return -1;
  }
  return pid;
}
