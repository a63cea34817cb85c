#pragma once
// The entity as the object base reaches it: its receptions by scope and its fact
// stores for its own scope, its unit leader's and its unit members'. The entity class
// of the run-time builds on it.
#include <cstdint>

#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_FactBase.h"

class Ov_Entity : public Ov_Base {
public:
    Ov_Entity(int id, int type = 14) : Ov_Base(id, type) { entity = this; }

    virtual void receiveEvent(Ov_Event*, int) {}
    // Scope 6 stores in the entity's own fact base; the unit scopes belong to units.
    virtual void receiveFact(Ov_Fact* fact, int scope) { storeFact(fact, scope); }
    virtual void storeFact(Ov_Fact* fact, int scope);
    virtual int removeFactsScoped(const char* name, int scope);
    virtual void clearFactsScoped(int scope);
    Ov_FactBase* getFactBase() override { return &facts; }

    Ov_FactBase facts;
    // The definition's 92-byte run-time state record, or null.
    uint8_t* stateRecord = nullptr;
};
