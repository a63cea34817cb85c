/*
 * Keeps a running joystick position up to date from the kernel's event stream. Each read opens the
 * device if needed, takes the waiting events until the queue is empty and folds them one by one
 * into the kept position, which is then copied out. A failed read closes the device, and a later
 * call opens it again, so a joystick may come and go while the program runs.
 */
#include "joystick/LinuxJoystick.h"

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// Shifts the kernel's signed range so that rest, 0, becomes 32767. The lowest value, -32768, would
// give -1 and is held at 0; the highest gives 65534.
std::uint32_t axisValue(std::int16_t value)
{
    const int v = value + static_cast<int>(JoystickPosition::kAxisCentre);
    return static_cast<std::uint32_t>(v < 0 ? 0 : v);
}

// The hat's two axes as a direction in hundredths of degrees, clockwise from forward
// (the hat's y at -1).
std::uint32_t hatDirection(int hx, int hy)
{
    static constexpr std::uint32_t kTable[3][3] = {
        // hx = -1, 0, 1
        {31500, 0, 4500},                              // hy = -1
        {27000, JoystickPosition::kHatCentred, 9000},  // hy = 0
        {22500, 18000, 13500},                         // hy = 1
    };
    // Both arguments must be -1, 0 or 1, or the index leaves the table. Right and forward, hx = 1
    // and hy = -1, gives 4500.
    return kTable[hy + 1][hx + 1];
}

// Cuts a hat axis down to the three values hatDirection can index.
int sign(std::int16_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

LinuxJoystick::LinuxJoystick(std::string device) : device_(std::move(device))
{
    // To begin with, axis n stands for absolute code n, so axes 0 and 1 drive x and y.
    for (int i = 0; i < 64; ++i)
        axisMap_[i] = static_cast<std::uint8_t>(i);
    // A failure here is not fatal, as the read methods try again.
    ensureOpen();
}

LinuxJoystick::~LinuxJoystick() { close(); }

void LinuxJoystick::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Marks the device as closed, so a second close does nothing and ensureOpen will reopen it.
    fd_ = -1;
}

bool LinuxJoystick::ensureOpen()
{
    if (fd_ >= 0)
        return true;
    fd_ = ::open(device_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    readAxisMap();
    return true;
}

void LinuxJoystick::readAxisMap()
{
    unsigned char axes = 0, buttons = 0;
    axisCount_ = ioctl(fd_, JSIOCGAXES, &axes) == 0 ? axes : 0;
    buttonCount_ = ioctl(fd_, JSIOCGBUTTONS, &buttons) == 0 ? buttons : 0;
    std::uint8_t map[ABS_CNT];
    if (axisCount_ > 0 && ioctl(fd_, JSIOCGAXMAP, map) == 0) {
        for (int i = 0; i < 64; ++i)
            axisMap_[i] = i < axisCount_ && i < ABS_CNT ? map[i] : ABS_MISC;
    }
}

void LinuxJoystick::apply(std::uint8_t type, std::uint8_t number, std::int16_t value)
{
    if (type == JS_EVENT_BUTTON) {
        // The mask has 32 bits, and shifting by 32 or more would be undefined.
        if (number >= 32)
            return;
        const std::uint32_t bit = 1u << number;
        const bool wasDown = (position_.buttons & bit) != 0;
        // Only a real change moves the count, so a repeated press, or an initial-state event for a
        // known button, is not counted twice.
        if (value && !wasDown) {
            position_.buttons |= bit;
            ++position_.buttonNumber;
        } else if (!value && wasDown) {
            position_.buttons &= ~bit;
            --position_.buttonNumber;
        }
        return;
    }
    if (type != JS_EVENT_AXIS || number >= 64)
        return;
    switch (axisMap_[number]) {
    case ABS_X: position_.x = axisValue(value); break;
    case ABS_Y: position_.y = axisValue(value); break;
    case ABS_Z:
    // Two codes share this field, so on a device with both the latest event wins.
    case ABS_THROTTLE: position_.z = axisValue(value); break;
    case ABS_RX: position_.u = axisValue(value); break;
    case ABS_RY:
    case ABS_RUDDER: position_.r = axisValue(value); break;
    case ABS_RZ: position_.v = axisValue(value); break;
    case ABS_HAT0X:
        hatX_ = sign(value);
        // The direction needs both hat axes, but an event brings only one; the other comes from
        // its kept value.
        position_.pov = hatDirection(hatX_, hatY_);
        break;
    case ABS_HAT0Y:
        hatY_ = sign(value);
        position_.pov = hatDirection(hatX_, hatY_);
        break;
    default: break;
    }
}

bool LinuxJoystick::readPosition(JoystickPosition& out)
{
    if (!ensureOpen())
        return false;
    js_event events[32];
    for (;;) {
        const ssize_t n = ::read(fd_, events, sizeof events);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The queue is empty, which is the normal end and not an error.
            if (errno == EAGAIN)
                break;
            close();  // unplugged: the next read tries to open it again
            return false;
        }
        const size_t count = static_cast<size_t>(n) / sizeof(js_event);
        for (size_t i = 0; i < count; ++i) {
            // The kernel reports the state at opening as events carrying the init flag; without it
            // they are handled like ordinary ones.
            apply(events[i].type & ~JS_EVENT_INIT, events[i].number, events[i].value);
        }
        // A buffer that was not filled means nothing more was waiting, which saves a further read.
        if (static_cast<size_t>(n) < sizeof events)
            break;
    }
    // The flags belong to the caller and survive the copy; the other fields are overwritten.
    const std::uint32_t flags = out.flags;
    out = position_;
    out.flags = flags;
    return true;
}

bool LinuxJoystick::readCaps(JoystickCaps& out)
{
    if (!ensureOpen())
        return false;
    out.axes = axisCount_;
    out.buttons = buttonCount_;
    out.hasZ = false;
    for (int i = 0; i < axisCount_ && i < 64; ++i) {
        if (axisMap_[i] == ABS_Z || axisMap_[i] == ABS_THROTTLE)
            out.hasZ = true;
    }
    return true;
}
