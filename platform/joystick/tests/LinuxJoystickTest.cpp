/*
 * Checks how a joystick reader folds kernel joystick events into a position record. A table-driven
 * test feeds events straight to apply() and compares the record field by field, while the other
 * tests go through readPosition(), with a missing device and with a named pipe. An expected axis
 * value is the event's value plus 32767, so -32767 becomes 0 and 32767 becomes 65534.
 */
#include "joystick/LinuxJoystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Event {
    std::uint8_t type, number;
    std::int16_t value;
};

struct FoldCase {
    const char* name;
    std::vector<Event> events;
    JoystickPosition expected;
};

// Edits a default record, so a case names just the fields its events change and the other compared
// fields must still hold their rest values. A plain function pointer is enough because the lambdas
// capture nothing.
JoystickPosition at(void (*edit)(JoystickPosition&))
{
    JoystickPosition p;
    edit(p);
    return p;
}

// Without the kernel's axis map (no device) axes 0..5 are X, Y, Z, RX, RY, RZ and the
// hat sits on axes 16 and 17.
TEST(LinuxJoystick, FoldsEventsIntoTheRecord)
{
    const std::vector<FoldCase> cases = {
        {"at rest", {}, JoystickPosition{}},
        {"x full left", {{JS_EVENT_AXIS, 0, -32767}}, at([](JoystickPosition& p) { p.x = 0; })},
        {"x beyond the left end stays 0", {{JS_EVENT_AXIS, 0, -32768}}, at([](JoystickPosition& p) { p.x = 0; })},
        {"y full down", {{JS_EVENT_AXIS, 1, 32767}}, at([](JoystickPosition& p) { p.y = 65534; })},
        {"z, rx, ry, rz to u, r, v",
         {{JS_EVENT_AXIS, 2, 100}, {JS_EVENT_AXIS, 3, 200}, {JS_EVENT_AXIS, 4, 300}, {JS_EVENT_AXIS, 5, -1}},
         at([](JoystickPosition& p) {
             // Axes 2 to 5 go to z, u, r and v in that order: 32767 plus 100, 200, 300 and -1.
             p.z = 32867;
             p.u = 32967;
             p.r = 33067;
             p.v = 32766;
         })},
        {"last value kept", {{JS_EVENT_AXIS, 0, 5}, {JS_EVENT_AXIS, 0, 7}}, at([](JoystickPosition& p) {
             p.x = 32774;
         })},
        {"buttons 1 and 3 down", {{JS_EVENT_BUTTON, 0, 1}, {JS_EVENT_BUTTON, 2, 1}}, at([](JoystickPosition& p) {
             // Events number buttons from 0, so 0 and 2 set bits 0 and 2 (1 + 4 = 5), and
             // buttonNumber is the count held down.
             p.buttons = 5;
             p.buttonNumber = 2;
         })},
        {"button down twice then up",
         {{JS_EVENT_BUTTON, 1, 1}, {JS_EVENT_BUTTON, 1, 1}, {JS_EVENT_BUTTON, 1, 0}},
         JoystickPosition{}},
        {"button 33 ignored", {{JS_EVENT_BUTTON, 32, 1}}, JoystickPosition{}},
        {"hat right", {{JS_EVENT_AXIS, 16, 32767}}, at([](JoystickPosition& p) { p.pov = 9000; })},
        {"hat forward", {{JS_EVENT_AXIS, 17, -32767}}, at([](JoystickPosition& p) { p.pov = 0; })},
        {"hat back left", {{JS_EVENT_AXIS, 16, -32767}, {JS_EVENT_AXIS, 17, 32767}}, at([](JoystickPosition& p) {
             // Hat directions are hundredths of a degree clockwise from forward: right is 9000,
             // back left is 225 degrees.
             p.pov = 22500;
         })},
        {"hat pushed then released", {{JS_EVENT_AXIS, 16, 32767}, {JS_EVENT_AXIS, 16, 0}}, JoystickPosition{}},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stick for each case starts at rest, so nothing carries over from the case before.
        LinuxJoystick stick("/nonexistent/js0");
        for (const Event& e : c.events)
            stick.apply(e.type, e.number, e.value);
        const JoystickPosition& p = stick.position();
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.z, c.expected.z);
        EXPECT_EQ(p.r, c.expected.r);
        EXPECT_EQ(p.u, c.expected.u);
        EXPECT_EQ(p.v, c.expected.v);
        EXPECT_EQ(p.buttons, c.expected.buttons);
        EXPECT_EQ(p.buttonNumber, c.expected.buttonNumber);
        EXPECT_EQ(p.pov, c.expected.pov);
    }
}

TEST(LinuxJoystick, MissingDeviceIsAFailedRead)
{
    LinuxJoystick stick("/nonexistent/js0");
    JoystickPosition p;
    JoystickCaps caps;
    EXPECT_FALSE(stick.readPosition(p));
    EXPECT_FALSE(stick.readCaps(caps));
}

// A named pipe stands in for the device node: the events written into it are read
// without blocking, the initial-state flag is dropped, and an empty pipe keeps the
// values.
TEST(LinuxJoystick, ReadsWaitingEventsWithoutBlocking)
{
    const std::string path = ::testing::TempDir() + "/js-" + std::to_string(getpid());
    unlink(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    LinuxJoystick stick(path);
    // A non-blocking open for writing fails on a pipe without a reader, so the stick must already
    // hold its end open here.
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);

    JoystickPosition p;
    p.flags = JoystickPosition::kReturnAll;
    ASSERT_TRUE(stick.readPosition(p));
    EXPECT_EQ(p.x, JoystickPosition::kAxisCentre);

    std::vector<js_event> events(40);  // more than one read's worth
    for (size_t i = 0; i < events.size(); ++i) {
        // These events all move axis 0, with values 0, 10 and so on to 390, so x shows whether the
        // reader drained them all in order.
        events[i] = js_event{static_cast<__u32>(i), static_cast<__s16>(i * 10), JS_EVENT_AXIS | JS_EVENT_INIT, 0};
    }
    // Button 3 comes last and sets bit 3, hence the 8 expected below.
    events.push_back(js_event{99, 1, JS_EVENT_BUTTON, 3});
    ASSERT_EQ(write(writer, events.data(), events.size() * sizeof(js_event)),
              static_cast<ssize_t>(events.size() * sizeof(js_event)));
    ASSERT_TRUE(stick.readPosition(p));
    EXPECT_EQ(p.x, 32767u + 390u);
    EXPECT_EQ(p.buttons, 8u);
    EXPECT_EQ(p.flags, JoystickPosition::kReturnAll);
    EXPECT_EQ(p.size, JoystickPosition::kRecordSize);

    ASSERT_TRUE(stick.readPosition(p));  // nothing waiting: the same values
    EXPECT_EQ(p.x, 32767u + 390u);
    close(writer);
    unlink(path.c_str());
}

}  // namespace
