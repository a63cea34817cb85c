#pragma once
// The scenario as the object base reaches it: its receptions, its entity look-up by
// name, its player and its fact base. The scenario class of the run-time builds on it.
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_FactBase.h"

class Ov_Scenario : public Ov_Base {
public:
    explicit Ov_Scenario(int id) : Ov_Base(id, 17) {}

    virtual void receiveEvent(Ov_Event*, int) {}
    // A named fact goes to the scenario's fact base (0, 7) or its player's (11).
    virtual void receiveFact(Ov_Fact* fact, int scope);
    virtual Ov_Entity* findEntity(const char*) { return nullptr; }
    virtual Ov_Entity* getPlayer() { return nullptr; }
    Ov_FactBase* getFactBase() override { return &facts; }

    Ov_FactBase facts;
};
