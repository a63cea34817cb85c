#include "simobjects/Ov_Scenario.h"

#include "simobjects/Ov_Entity.h"

void Ov_Scenario::receiveFact(Ov_Fact* fact, int scope)
{
    if (!fact)
        return;
    Ov_FactBase* store = nullptr;
    if (fact->name[0]) {
        if (scope == kScopeScenario || scope == kScopeScenarioSelf)
            store = &facts;
        else if (scope == kScopePlayer && getPlayer())
            store = getPlayer()->getFactBase();
    }
    if (store)
        store->assertFact(fact);
    else
        fact->release();
}
