#include "simobjects/Ov_Entity.h"

void Ov_Entity::storeFact(Ov_Fact* fact, int scope)
{
    if (!fact)
        return;
    if (scope == kScopeEntity)
        facts.assertFact(fact);
    else
        fact->release();
}

int Ov_Entity::removeFactsScoped(const char* name, int scope)
{
    return scope == kScopeEntity ? facts.removeFacts(name) : 0;
}

void Ov_Entity::clearFactsScoped(int scope)
{
    if (scope == kScopeEntity)
        facts.clear();
}
