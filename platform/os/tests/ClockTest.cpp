#include "os/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, CounterRunsForwardAtItsFrequency) {
  std::int64_t frequency = 0;
  ASSERT_TRUE(osCounterFrequency(&frequency));
  EXPECT_GE(frequency, 1000);  // at least millisecond resolution
  const std::int64_t a = osCounterNow();
  const std::int64_t b = osCounterNow();
  EXPECT_GT(a, 0);
  EXPECT_GE(b, a);
  osSleepMs(0);  // returns at once
  EXPECT_GE(osCounterNow(), b);
}
