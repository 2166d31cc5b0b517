/*
 * Remembers the last message, so an unbroken repeat prints nothing.
 */
#include "engine/system/failure_notice.h"

#include <cstdio>

void FailureNotice::failed(const std::string& message) {
  if (message == said_) return;
  said_ = message;
  std::fprintf(stderr, "kivo: %s\n", message.c_str());
}
