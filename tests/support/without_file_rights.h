// The tests run as root here, and root reads a file of mode 0200 all the same.
// This runs a piece of work the way an ordinary user meets such a file.
#pragma once

#include <functional>
#include <string>

struct ChildRun {
  // The child's exit status; 0 when `work` returned.
  int status = -1;
  // What it wrote on standard error.
  std::string stderr_text;
};

// Runs `work` in a child process without the rights to pass over file
// permissions (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, dropped from the
// bounding set too, so the programs it starts lack them as well). The test
// looks at the files afterwards.
ChildRun run_without_file_rights(const std::function<void()>& work);
