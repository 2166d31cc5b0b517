/*
 * Lets the first message of a run of failures through; until cleared() is called, even a different
 * message is dropped.
 */
#include "engine/failure_notice.h"

#include <cstdio>

void FailureNotice::failed(const std::string& message) {
  if (failing_) return;
  failing_ = true;
  std::fprintf(stderr, "kivo: %s\n", message.c_str());
}
