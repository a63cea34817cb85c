#pragma once
// A knowledge base as the object base reaches it: event and fact dispatch and its
// fact base. The decision engines implement the rest.
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_FactBase.h"

class Ov_Knowledge : public Ov_Base {
public:
    explicit Ov_Knowledge(int id) : Ov_Base(id, 28) { knowledge = this; }

    virtual void dispatchEvent(Ov_Event*, int) {}
    virtual void dispatchFact(Ov_Fact* fact, int) { facts.assertFact(fact); }
    Ov_FactBase* getFactBase() override { return &facts; }

    Ov_FactBase facts;
};
