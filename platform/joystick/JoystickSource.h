#pragma once
// A joystick as the game pad reads it: the fields of the extended position record
// (axes 0..65535 centred at 32767, the buttons as a bit mask, the first hat in
// hundredths of degrees or 65535 when centred) and the few capabilities it asks for.

#include <cstdint>

struct JoystickPosition {
    static constexpr std::uint32_t kRecordSize = 52;  // size of the position record
    static constexpr std::uint32_t kReturnAll = 255;  // flags: return every value
    static constexpr std::uint32_t kAxisCentre = 32767;
    static constexpr std::uint32_t kHatCentred = 65535;

    std::uint32_t size = kRecordSize;
    std::uint32_t flags = 0;
    std::uint32_t x = kAxisCentre, y = kAxisCentre, z = kAxisCentre;
    std::uint32_t r = kAxisCentre, u = kAxisCentre, v = kAxisCentre;
    std::uint32_t buttons = 0;        // bit i: button i + 1 down
    std::uint32_t buttonNumber = 0;   // how many buttons are down
    std::uint32_t pov = kHatCentred;  // hundredths of degrees clockwise from forward
};

struct JoystickCaps {
    int axes = 0;
    int buttons = 0;
    bool hasZ = false;
};

// Where a game pad's values come from; tests give their own.
class JoystickSource {
public:
    virtual ~JoystickSource() = default;
    // The latest values; false when there is no device to read.
    virtual bool readPosition(JoystickPosition& out) = 0;
    // false when there is no device.
    virtual bool readCaps(JoystickCaps& out) = 0;
};
