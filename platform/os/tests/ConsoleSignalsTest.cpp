/*
 * Installs a recording handler, raises each signal in turn and compares the number it stored.
 */
#include "os/ConsoleSignals.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {
std::atomic<int> gLast{0};
void record(int s) { gLast.store(s); }
}  // namespace

TEST(ConsoleSignals, InterruptAndTerminateReachTheHandler)
{
    ASSERT_TRUE(osInstallConsoleSignals(record));
    for (int s : {osSignalInterrupt(), osSignalTerminate()}) {
        // Cleared so that the first signal's number cannot pass for the second's.
        gLast = 0;
        osRaiseSignal(s);
        EXPECT_EQ(gLast.load(), s);
    }
    ASSERT_TRUE(osInstallConsoleSignals(nullptr));
}
