// Failures that repeat with every line written (a full disk, a link where a
// file belongs) are said on standard error once, when they begin, and again
// only when the reason changes or after the writing has worked in between.
#pragma once

#include <string>

class FailureNotice {
 public:
  // Writes "kivo: " and the message on a line of its own, unless this very
  // message is the last one said.
  void failed(const std::string& message);
  void cleared() { said_.clear(); }

 private:
  std::string said_;
};
