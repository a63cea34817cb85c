#pragma once
// A logic flowchart as the object base reaches it: event and fact dispatch from an
// optional start node, and its fact base. The decision engines implement the rest.
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_FactBase.h"

class Ov_Logic : public Ov_Base {
public:
    explicit Ov_Logic(int id) : Ov_Base(id, 1) { logic = this; }

    virtual void dispatchEvent(Ov_Event*, int, Ov_Base*) {}
    virtual void dispatchFact(Ov_Fact* fact, int, Ov_Base*) { facts.assertFact(fact); }
    Ov_FactBase* getFactBase() override { return &facts; }

    Ov_FactBase facts;
};
