/*
 * Compares each failure with the last one said, dropping a repeat.
 */
#include "engine/system/failure_notice.h"

#include "engine/system/notice.h"

void FailureNotice::failed(const std::string& message) {
  if (message == said_) return;
  said_ = message;
  give_board_notice(message);
}
