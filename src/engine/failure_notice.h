// Failures that repeat with every line written (a full disk, a link where a
// file belongs) are said on standard error once, when they begin, and again
// only after the writing has worked in between.
#pragma once

#include <string>

class FailureNotice {
 public:
  // Writes "kivo: " and the message on a line of its own, unless this failure
  // has been said already.
  void failed(const std::string& message);
  void cleared() { failing_ = false; }

 private:
  bool failing_ = false;
};
