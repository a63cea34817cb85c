#pragma once
// The game pad that looks around in the eye camera.
//
// Until the joystick is read every axis is at rest, no button pressed, the hat centred.

class GamePad {
 public:
  GamePad() { reset(); }
  virtual ~GamePad() = default;

  virtual void update() {
    read();
    pressed = 0;
  }
  virtual void reset() {
    read();
    pressed = 0;
  }
  virtual void read() {
    x = y = x2 = y2 = trigger = leftTrigger = rightTrigger = sixth = 0;
    buttons = 0;
    hat = -1;
  }

  float x = 0, y = 0, x2 = 0, y2 = 0, trigger = 0, leftTrigger = 0, rightTrigger = 0, sixth = 0;
  unsigned buttons = 0;
  float hat = -1;
  int pressed = 0;
};

// The program's game pad, created by the program's start-up; null until then.
extern GamePad* gGamePad;
