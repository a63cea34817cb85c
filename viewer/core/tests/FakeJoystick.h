#pragma once
// A joystick source of the tests: hands out the record the test holds, or fails as a
// missing device does.

#include "joystick/JoystickSource.h"

namespace coretest {

class FakeJoystick : public JoystickSource {
public:
    struct Shared {
        JoystickPosition position;
        JoystickCaps caps{6, 8, true};
        bool present = true;
        int reads = 0;
    };
    explicit FakeJoystick(Shared& shared) : shared_(shared) {}

    bool readPosition(JoystickPosition& out) override
    {
        ++shared_.reads;
        if (!shared_.present)
            return false;
        const std::uint32_t flags = out.flags;
        out = shared_.position;
        out.flags = flags;
        return true;
    }
    bool readCaps(JoystickCaps& out) override
    {
        if (!shared_.present)
            return false;
        out = shared_.caps;
        return true;
    }

private:
    Shared& shared_;
};

}  // namespace coretest
