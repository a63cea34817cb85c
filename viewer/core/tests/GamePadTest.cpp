/*
 * Checks how GamePad turns raw joystick records into axis, trigger, button and hat values. Each
 * test keeps a FakeJoystick::Shared record on the stack and gives the pad a FakeJoystick that
 * refers to it, so an edit to the record shows at the pad's next update(). The record is declared
 * before the pad and so outlives it, which that reference needs. The tests cover the mapping, the
 * return to rest when a read fails, and what construction alone reads.
 */
#include "core/GamePad.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "FakeJoystick.h"

namespace {

using coretest::FakeJoystick;

struct Values {
    float x = 0, y = 0, x2 = 0, y2 = 0, trigger = 0, left = 0, right = 0, sixth = 0;
    std::uint32_t buttons = 0;
    // -1 means the hat is not pushed; 0 is a real direction, forward, so it cannot stand for rest.
    float hat = -1;
    int pressed = 0;
};

// raw edits a default record, and expected names just the values that differ from rest, so a row
// also fails if its raw field leaks into another value.
struct PadCase {
    const char* name;
    std::function<void(JoystickPosition&)> raw;
    Values expected;
};

TEST(GamePad, DerivesValuesFromTheRawRecord)
{
    // The axis ends 0 and 65534 map to -1 and 1, or the reverse where inverted. The hat drops the
    // fraction: 4550 is 45.5 degrees and gives 45.
    const std::vector<PadCase> cases = {
        {"centre", [](JoystickPosition&) {}, {}},
        {"x right end", [](JoystickPosition& p) { p.x = 65534; }, {.x = 1}},
        {"x left end", [](JoystickPosition& p) { p.x = 0; }, {.x = -1}},
        {"y inverted: top end is +1", [](JoystickPosition& p) { p.y = 0; }, {.y = 1}},
        {"y bottom end", [](JoystickPosition& p) { p.y = 65534; }, {.y = -1}},
        {"u is the second x", [](JoystickPosition& p) { p.u = 65534; }, {.x2 = 1}},
        {"r inverted is the second y", [](JoystickPosition& p) { p.r = 0; }, {.y2 = 1}},
        {"z inverted, right trigger", [](JoystickPosition& p) { p.z = 0; }, {.trigger = 1, .right = 1}},
        {"z other end, left trigger", [](JoystickPosition& p) { p.z = 65534; }, {.trigger = -1, .left = -1}},
        {"v is the sixth axis", [](JoystickPosition& p) { p.v = 0; }, {.sixth = -1}},
        {"hat 9000 is 90 degrees", [](JoystickPosition& p) { p.pov = 9000; }, {.hat = 90, .pressed = 1}},
        {"hat 4550 in whole degrees", [](JoystickPosition& p) { p.pov = 4550; }, {.hat = 45, .pressed = 1}},
        {"hat forward is pushed", [](JoystickPosition& p) { p.pov = 0; }, {.hat = 0, .pressed = 1}},
        {"button 1", [](JoystickPosition& p) { p.buttons = 1; }, {.buttons = 1, .pressed = 1}},
        {"button 2", [](JoystickPosition& p) { p.buttons = 2; }, {.buttons = 2, .pressed = 1}},
        {"button 3 (mask 4)", [](JoystickPosition& p) { p.buttons = 4; }, {.buttons = 4, .pressed = 1}},
        {"button 8 (mask 128)", [](JoystickPosition& p) { p.buttons = 128; }, {.buttons = 128, .pressed = 1}},
        {"button 9 (mask 256) not counted", [](JoystickPosition& p) { p.buttons = 256; }, {.buttons = 256}},
        {"two buttons (mask 3) not pressed", [](JoystickPosition& p) { p.buttons = 3; }, {.buttons = 3}},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeJoystick::Shared raw;
        c.raw(raw.position);
        GamePad pad(std::make_unique<FakeJoystick>(raw));
        // Holds for the button and hat rows too, although their input is already down; the first
        // update() then reports it.
        EXPECT_EQ(pad.pressed, 0);  // construction clears it
        pad.update();
        EXPECT_FLOAT_EQ(pad.x, c.expected.x);
        EXPECT_FLOAT_EQ(pad.y, c.expected.y);
        EXPECT_FLOAT_EQ(pad.x2, c.expected.x2);
        EXPECT_FLOAT_EQ(pad.y2, c.expected.y2);
        EXPECT_FLOAT_EQ(pad.trigger, c.expected.trigger);
        EXPECT_FLOAT_EQ(pad.leftTrigger, c.expected.left);
        EXPECT_FLOAT_EQ(pad.rightTrigger, c.expected.right);
        EXPECT_FLOAT_EQ(pad.sixth, c.expected.sixth);
        EXPECT_EQ(pad.buttons, c.expected.buttons);
        EXPECT_FLOAT_EQ(pad.hat, c.expected.hat);
        EXPECT_EQ(pad.pressed, c.expected.pressed);
        // The fake keeps the caller's flags when it copies its record, so this sees what the pad
        // itself asked for.
        EXPECT_EQ(pad.position().flags, JoystickPosition::kReturnAll);
    }
}

TEST(GamePad, NoDeviceLeavesEveryValueAtRest)
{
    FakeJoystick::Shared raw;
    raw.position.x = 0;
    raw.position.buttons = 1;
    raw.position.pov = 9000;
    GamePad pad(std::make_unique<FakeJoystick>(raw));
    pad.update();
    // Button 1 and the hat are both held, yet pressed is 1: it does not add them up.
    ASSERT_EQ(pad.pressed, 1);
    raw.present = false;  // unplugged
    pad.update();
    EXPECT_EQ(pad.x, 0);
    EXPECT_EQ(pad.y, 0);
    EXPECT_EQ(pad.trigger, 0);
    EXPECT_EQ(pad.buttons, 0u);
    EXPECT_EQ(pad.hat, -1);
    EXPECT_EQ(pad.pressed, 0);
}

// Construction reads the values once only when the device reports a Z axis.
TEST(GamePad, ConstructionReadsOnceWithAZAxis)
{
    // Raw x 0 would read as -1, so an x still at 0 shows that construction took no values.
    for (bool hasZ : {true, false}) {
        SCOPED_TRACE(hasZ ? "with Z" : "without Z");
        FakeJoystick::Shared raw;
        raw.caps.hasZ = hasZ;
        raw.position.x = 0;
        GamePad pad(std::make_unique<FakeJoystick>(raw));
        EXPECT_FLOAT_EQ(pad.x, hasZ ? -1.0f : 0.0f);
        EXPECT_EQ(pad.position().size, JoystickPosition::kRecordSize);
    }
}

}  // namespace
