/*
 * Creates the scenario's entities and its player. The three ways to an entity, by type and id,
 * from a base entity or from a catalogue name, each check the class name first and give null for a
 * wrong one.
 */
#include "Scenario.h"

#include <cstring>

#include "Entity.h"

namespace {

// Seven bytes compared, the terminator with them: "Entity2" is no entity class.
bool isEntityClass(const char* className) { return className && std::strncmp(className, "Entity", 7) == 0; }

}  // namespace

void Scenario::notify(int, Ov_Value*)
{
    // Runs on every notice whatever its code, since setting the same function again changes
    // nothing.
    if (id == kSimpleScenario)
        roads.weightFunction = roadWeight;
}

Ov_Entity* Scenario::newEntity(const char* className, int type, int entityId)
{
    if (!isEntityClass(className))
        return nullptr;
    auto* e = new Entity(entityId, type);
    e->notify(kNotifyFirstRun, nullptr);
    return e;
}

Ov_Entity* Scenario::newEntity(const char* className, Ov_Entity* base, const WCoord* at, const char* name)
{
    if (!base || !isEntityClass(className))
        return nullptr;
    // A base of another type only lends its definition's name to the catalogue overload, which
    // also accepts a null place.
    if (base->type != kEntityType)
        return newEntity(className, base->defName(), at, name);
    return newEntityFromBase(base, at, name, entityMakers());
}

Ov_Entity* Scenario::newEntity(const char* className, const char* catalogueName, const WCoord* at, const char* name)
{
    if (!isEntityClass(className))
        return nullptr;
    if (!at)
        return new Entity(catalogueName, name);
    return new Entity(catalogueName, *at, name);
}

Ov_Entity* Scenario::newPlayer(int classId)
{
    return classId == kSimpleScenario ? new Player(kPlayerClass, kPlayerType) : nullptr;
}
