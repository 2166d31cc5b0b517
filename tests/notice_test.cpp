// The engine's notices on standard error: each is one whole line, in the
// form the carer reads.
#include <gtest/gtest.h>

#include <string>

#include "engine/system/failure_notice.h"
#include "engine/system/notice.h"

namespace {

// Captures standard error and compares it byte for byte. A board notice gains its "kivo: " prefix
// and line feed from the call, while a plain notice is written as given, so its caller supplies
// both.
TEST(Notice, ABoardNoticeIsOneLineNamedForTheBoard) {
  testing::internal::CaptureStderr();
  give_board_notice("cannot write the journal x (No space left on device); journal lines are lost");
  give_notice("kivo-sim: f is left out: it is larger than 1 MB\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kivo: cannot write the journal x (No space left on device); journal lines are lost\n"
            "kivo-sim: f is left out: it is larger than 1 MB\n");
}

TEST(Notice, AFailureIsSaidOnceUntilItChangesOrClears) {
  FailureNotice notice;
  testing::internal::CaptureStderr();
  notice.failed("disk full");
  notice.failed("disk full");
  notice.failed("no rights");
  // Clearing forgets the last text, so the same failure is said again: four failures give three
  // lines.
  notice.cleared();
  notice.failed("no rights");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kivo: disk full\nkivo: no rights\nkivo: no rights\n");
}

}  // namespace
