#pragma once
// The controller's sprite manager as the object base reaches it (scope 20). Its event
// hook does nothing; the display library implements the manager.
class Ov_Event;

class Ov_SpriteMgr {
public:
    virtual ~Ov_SpriteMgr() = default;
    virtual void onEvent(Ov_Event*, int) {}
    // A named event from the keyboard, the mouse or the relays (name, kind, value).
    virtual void onGuiEvent(const char*, int, const void*) {}
};
