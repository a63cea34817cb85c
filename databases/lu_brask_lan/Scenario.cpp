/*
 * Creates the scenario's entities and player, and installs the road weight function when notified
 * as the basic scenario. The creators that take a class name return null unless it is exactly
 * "Entity".
 */
#include "Scenario.h"

#include <cstring>

#include "Entity.h"

// Comparing seven characters takes in the terminator, so "Entity2" fails as well as "Entit".
int isEntityClassName(const char* className) { return className && std::strncmp(className, "Entity", 7) == 0; }

void Scenario::notify(int, Ov_Value*)
{
    if (id == kBasicScenario)
        roads.weightFunction = roadWeight;
}

Ov_Entity* Scenario::newEntity(const char* className, int type, int entityId)
{
    if (!isEntityClassName(className))
        return nullptr;
    auto* e = new Entity(entityId, type);
    e->notify(kNotifyFirstRun, nullptr);
    return e;
}

Ov_Entity* Scenario::newEntity(const char* className, Ov_Entity* base, const WCoord* at, const char* name)
{
    if (!base || !isEntityClassName(className))
        return nullptr;
    // A base of another type lends only its definition name, and creation continues through the
    // catalogue overload.
    if (base->type != kEntityType)
        return newEntity(className, base->defName(), at, name);
    return newEntityFromBase(base, at, name, entityMakers());
}

Ov_Entity* Scenario::newEntity(const char* className, const char* catalogueName, const WCoord* at, const char* name)
{
    if (!isEntityClassName(className))
        return nullptr;
    if (!at)
        return new Entity(catalogueName, name);
    return new Entity(catalogueName, *at, name);
}

Ov_Entity* Scenario::newPlayer(int classId)
{
    return classId == kBasicScenario ? new Player(kPlayerClass, kPlayerType) : nullptr;
}
