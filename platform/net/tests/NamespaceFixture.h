#pragma once
// Every network test runs in a namespace of its own: nothing reaches the host's
// interfaces. A machine that cannot make one fails the test.

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>

#include "net/NetNamespace.h"
#include "os/tests/TestProgram.h"

class InPrivateNetwork : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string err = NetNamespace::enterPrivate();
        ASSERT_TRUE(err.empty()) << "no private network namespace: " << err;
    }
};

// Waits for a datagram on `fd` (an event, not a pause): true when one is queued.
inline bool readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(proctest::kHangBound);
    return ::poll(&p, 1, static_cast<int>(bound.count())) == 1 && (p.revents & POLLIN);
}
