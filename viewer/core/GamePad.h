#pragma once
// The game pad that looks around in the eye camera: the first joystick's position
// record turned into axis values in -1..1, the buttons, the hat in degrees and a
// pressed flag. Without a joystick every value stays at rest.

#include <cstdint>
#include <memory>

#include "joystick/JoystickSource.h"

class GamePad {
public:
    // Reads the machine's first joystick.
    GamePad();
    // Reads the given source (tests); the pad owns it.
    explicit GamePad(std::unique_ptr<JoystickSource> source);
    virtual ~GamePad();
    GamePad(const GamePad&) = delete;
    GamePad& operator=(const GamePad&) = delete;

    // read, then the pressed flag.
    virtual void update();
    // Starts over as construction does.
    virtual void reset();
    // The position record and the values derived from it; at rest when the read fails.
    virtual void read();

    float x = 0, y = 0;    // first stick
    float x2 = 0, y2 = 0;  // second stick (U, R)
    float trigger = 0, leftTrigger = 0, rightTrigger = 0;
    float sixth = 0;  // V axis
    std::uint32_t buttons = 0;
    float hat = -1;  // whole degrees, -1 when centred
    std::int32_t pressed = 0;

    const JoystickPosition& position() const { return position_; }
    const JoystickCaps& caps() const { return caps_; }

private:
    void restAll();

    std::unique_ptr<JoystickSource> source_;
    JoystickCaps caps_;
    JoystickPosition position_;
};

// The program's game pad, created by the program's start-up; null until then.
extern GamePad* gGamePad;
