/*
 * Checks that successive counter reads are positive and never step back, and that the millisecond
 * tick agrees with the counter divided down and cut to 32 bits.
 */
#include "os/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, CounterRunsForwardAtItsFrequency)
{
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

TEST(Clock, TickCountFollowsTheCounterInMilliseconds)
{
    const std::uint32_t a = osTickCountMs();
    const std::uint32_t b = osTickCountMs();
    // Unsigned subtraction survives the wrap: 0xFFFFFFFA followed by 4 gives 10.
    EXPECT_LE(static_cast<std::uint32_t>(b - a), 1000u);  // wrap-safe difference
    EXPECT_EQ(static_cast<std::uint32_t>(osCounterNow() / 1000000) - osTickCountMs() <= 1u, true);
}
