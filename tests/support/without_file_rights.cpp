/*
 * Forks a child that gives up two capabilities, runs the work and leaves its standard error in a
 * temporary file, which the parent reads once the child has ended. The parent keeps its own
 * rights.
 */
#include "support/without_file_rights.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

void drop_file_rights() {
  // Has to come before capset: a root process that starts a program regains what the bounding set
  // still allows.
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return;
  unsigned mask = ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  data[0].effective &= mask;
  data[0].permitted &= mask;
  data[0].inheritable &= mask;
  syscall(SYS_capset, &header, data);
}

}  // namespace

ChildRun run_without_file_rights(const std::function<void()>& work) {
  char path[] = "/tmp/kivo-stderr-XXXXXX";
  int err_fd = mkstemp(path);
  ChildRun result;
  if (err_fd < 0) return result;
  // Otherwise the child would inherit unwritten output and print it a second time.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(err_fd, STDERR_FILENO);
    drop_file_rights();
    work();
    std::fflush(nullptr);
    _exit(0);
  }
  close(err_fd);
  int status = 0;
  // A signal gives 128 plus its number, so SIGKILL (9) gives 137. If fork fails the status stays
  // -1.
  if (pid > 0 && waitpid(pid, &status, 0) == pid)
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  result.stderr_text = text.str();
  unlink(path);
  return result;
}
