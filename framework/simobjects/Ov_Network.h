#pragma once
// The controller's network object as the object base reaches it: its event dispatch
// by scope. The network runtime implements the rest.
#include "simobjects/Ov_Base.h"

class Ov_Entity;

class Ov_Network : public Ov_Base {
public:
    explicit Ov_Network(int id) : Ov_Base(id, 52) {}

    virtual void dispatchEvent(Ov_Event*, int) {}

    // What the GUI link asks of the networks; the network runtime implements them.
    // Named events with a value, to the whole network or one part of it.
    virtual void raiseEvent(const char*, int, const void*, int) {}
    virtual void focusEntity(Ov_Entity*) {}
    virtual void unfocusEntity(Ov_Entity*) {}
    // A "gui" interface message whose first record has code 53: 1 when handled.
    virtual int onGuiUserData(const unsigned char*) { return 0; }
    // Marks the federation item of that name used and selected: 1 when found.
    virtual int selectFedItem(const char*) { return 0; }
    // Forgets an entity deactivated for good (code 2).
    virtual void removeEntity(Ov_Entity*) {}
};
