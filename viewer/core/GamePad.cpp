/*
 * Turns a joystick's raw position record into stick, trigger, button and hat values kept in plain
 * fields. update calls read, which refills the record and derives the values from it, or puts them
 * at rest when the source is absent or fails; update then sets pressed from the buttons and the
 * hat.
 */
#include "core/GamePad.h"

#include <utility>

#include "joystick/LinuxJoystick.h"

GamePad* gGamePad = nullptr;

namespace {
constexpr float kCentre = 32767.0f;

// Raw 0 gives -1, 32767 gives 0 and 65535 about 1.
float axis(std::uint32_t raw) { return (static_cast<float>(raw) - kCentre) / kCentre; }
float invertedAxis(std::uint32_t raw) { return (kCentre - static_cast<float>(raw)) / kCentre; }
}  // namespace

GamePad::GamePad() : GamePad(std::make_unique<LinuxJoystick>()) {}

GamePad::GamePad(std::unique_ptr<JoystickSource> source) : source_(std::move(source))
{
    restAll();
    reset();
}

GamePad::~GamePad() = default;

void GamePad::restAll()
{
    x = y = x2 = y2 = trigger = leftTrigger = rightTrigger = sixth = 0;
    buttons = 0;
    hat = -1;
}

void GamePad::reset()
{
    position_ = JoystickPosition{};
    position_.size = JoystickPosition::kRecordSize;
    caps_ = JoystickCaps{};
    const bool present = source_ && source_->readPosition(position_);
    if (present && source_->readCaps(caps_) && caps_.hasZ)
        read();
    pressed = 0;
}

void GamePad::read()
{
    position_.flags = JoystickPosition::kReturnAll;
    if (!source_ || !source_->readPosition(position_)) {
        restAll();
        return;
    }
    x = axis(position_.x);
    y = invertedAxis(position_.y);
    x2 = axis(position_.u);
    y2 = invertedAxis(position_.r);
    trigger = invertedAxis(position_.z);
    // One axis carries both triggers: -0.5 gives leftTrigger -0.5, still negative, and
    // rightTrigger 0.
    leftTrigger = trigger < 0 ? trigger : 0;
    rightTrigger = trigger > 0 ? trigger : 0;
    sixth = axis(position_.v);
    buttons = position_.buttons;
    hat = position_.pov == JoystickPosition::kHatCentred ? -1.0f : static_cast<float>(position_.pov / 100);
}

void GamePad::update()
{
    read();
    // Exactly one of the lowest eight buttons sets pressed; two together, such as 1 + 2 = 3, leave
    // it to the hat.
    switch (buttons) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
    case 128: pressed = 1; break;
    default: pressed = hat != -1 ? 1 : 0;
    }
}
