#pragma once
// A knowledge base as the object base reaches it: event and fact dispatch and its
// fact base. The decision engines implement the rest.
#include "simobjects/EngineScope.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/RunContext.h"

class Ov_Knowledge : public EngineScope {
public:
    explicit Ov_Knowledge(int id) : EngineScope(id, 28)
    {
        knowledge = this;
        facts.owner = this;
    }

    void dispatchEvent(Ov_Event*, int, Ov_Base*) override {}
    void dispatchFact(Ov_Fact* fact, int, Ov_Base*) override
    {
        fact->retain();
        facts.assertFact(fact);
    }
    int takeGuiUserData() override
    {
        if (UsrRecordSource* ring = runContext().guiInterface)
            applyGuiUserData(*ring);
        return 1;
    }
    Ov_FactBase* getFactBase() override { return &facts; }

    Ov_FactBase facts;
};
