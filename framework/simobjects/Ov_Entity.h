#pragma once
// The entity as the object base reaches it: its receptions by scope and its fact
// stores for its own scope, its unit leader's and its unit members'. The entity class
// of the run-time builds on it.
#include "simobjects/Ov_Base.h"
#include "foundation/WCoord.h"
#include "simobjects/Ov_FactBase.h"

class Ov_Entity : public Ov_Base {
public:
    Ov_Entity(int id, int type = 14) : Ov_Base(id, type) { entity = this; }
    // Leaves every formation first: their slots must not keep a deleted entity.
    ~Ov_Entity() override;

    virtual void receiveEvent(Ov_Event*, int) {}
    // Scope 6 stores in the entity's own fact base; the unit scopes belong to units.
    virtual void receiveFact(Ov_Fact* fact, int scope) { storeFact(fact, scope); }
    virtual void storeFact(Ov_Fact* fact, int scope);
    virtual int removeFactsScoped(const char* name, int scope);
    virtual void clearFactsScoped(int scope);
    Ov_FactBase* getFactBase() override { return &facts; }

    Ov_FactBase facts;
    // Where the entity is; the motion state of the entity class keeps it up to date.
    WCoord position;
};
