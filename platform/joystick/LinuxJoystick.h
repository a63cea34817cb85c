#pragma once
// The first joystick of the machine through the kernel's joystick interface
// (/dev/input/js0), read without blocking. Every read drains the waiting events and
// keeps the last value of each axis and button.

#include <cstdint>
#include <string>

#include "joystick/JoystickSource.h"

class LinuxJoystick : public JoystickSource {
public:
    static constexpr const char* kDefaultDevice = "/dev/input/js0";

    explicit LinuxJoystick(std::string device = kDefaultDevice);
    ~LinuxJoystick() override;
    LinuxJoystick(const LinuxJoystick&) = delete;
    LinuxJoystick& operator=(const LinuxJoystick&) = delete;

    bool readPosition(JoystickPosition& out) override;
    bool readCaps(JoystickCaps& out) override;

    // Folds one event of the kernel interface (its type without the initial-state
    // flag, its number and value) into the kept values.
    void apply(std::uint8_t type, std::uint8_t number, std::int16_t value);
    const JoystickPosition& position() const { return position_; }

private:
    bool ensureOpen();
    void close();
    void readAxisMap();

    std::string device_;
    int fd_ = -1;
    JoystickPosition position_;
    int hatX_ = 0, hatY_ = 0;   // -1, 0, 1
    std::uint8_t axisMap_[64];  // kernel axis number -> absolute axis code
    int axisCount_ = 0, buttonCount_ = 0;
};
