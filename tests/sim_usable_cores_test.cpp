// kivo-sim's count of the cores it may run on, which sizes its threads.
#include <gtest/gtest.h>

#include <sched.h>

#include "tools/sim/usable_cores.h"

namespace {

// The calling thread's affinity, put back at the end of the test.
class UsableCores : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sched_getaffinity(0, sizeof before_, &before_), 0); }
  void TearDown() override { sched_setaffinity(0, sizeof before_, &before_); }
  cpu_set_t before_;
};

TEST_F(UsableCores, CountsOnlyTheCoresTheProcessMayUse) {
  EXPECT_EQ(usable_cores(), static_cast<unsigned>(CPU_COUNT(&before_)));
  // Down to the first core it may use, as under taskset -c.
  int first = 0;
  while (!CPU_ISSET(first, &before_)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(usable_cores(), 1u);
}

}  // namespace
