#pragma once
// The controller's network object as the object base reaches it: its event dispatch
// by scope. The network runtime implements the rest.
#include "simobjects/Ov_Base.h"

class Ov_Network : public Ov_Base {
public:
    explicit Ov_Network(int id) : Ov_Base(id, 52) {}

    virtual void dispatchEvent(Ov_Event*, int) {}
    // Forgets an entity deactivated for good (code 2).
    virtual void removeEntity(Ov_Entity*) {}
};
