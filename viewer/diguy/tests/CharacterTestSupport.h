#pragma once
// Character messages written byte by byte at their documented offsets (independent of
// the program's writer), and a manager on the recording SDK with stdout captured.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterSdk.h"
#include "shared/LanMessages.h"
#include "diguy/fake/RecordingSdk.h"
#include "rtCharacterMgr.h"

namespace charactertest {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
inline void put32f(Bytes& b, std::size_t at, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}
// Head: kind 50 at 0, length at 2, time at 4, entity at 8, action at 10, value at 12.
inline Bytes head(std::uint16_t entity, std::uint16_t action, float value, std::size_t size)
{
    Bytes b(size, 0);
    put16(b, 0, 50);
    put16(b, 2, std::uint16_t(size));
    put32f(b, 4, 12.5f);
    put16(b, 8, entity);
    put16(b, 10, action);
    put32f(b, 12, value);
    return b;
}
// A text body at 16 with its NUL.
inline Bytes textMsg(std::uint16_t entity, std::uint16_t action, const std::string& text, float value = 0)
{
    Bytes b = head(entity, action, value, 16 + text.size() + 1);
    std::memcpy(b.data() + 16, text.data(), text.size());
    return b;
}
inline Bytes vectorMsg(std::uint16_t entity, std::uint16_t action, float a, float b2, float c)
{
    Bytes b = head(entity, action, 0, 28);
    put32f(b, 16, a);
    put32f(b, 20, b2);
    put32f(b, 24, c);
    return b;
}

// The recording SDK installed with a scenario as the program's, a manager on it.
class OnRecordingSdk : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenario = static_cast<RecordingScenario*>(sdk.createScenario());
        theDiguyScenario() = scenario;
        sdk.calls.clear();
        gDiguyPathCounter = 1;
    }
    void TearDown() override { theDiguyScenario() = nullptr; }

    // Performs the message; answers what it printed.
    std::string send(const Bytes& b)
    {
        ::testing::internal::CaptureStdout();
        mgr.onMessage(LanCharacterMsg(b));
        return ::testing::internal::GetCapturedStdout();
    }
    std::vector<std::string> takeCalls() { return std::exchange(sdk.calls, {}); }

    RecordingSdk sdk;
    RecordingScenario* scenario = nullptr;
    rtCharacterMgr mgr;
};

}  // namespace charactertest
