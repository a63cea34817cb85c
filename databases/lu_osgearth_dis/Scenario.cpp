/*
 * Creates the scenario's entities and its player, accepting only the class name "Entity". An
 * entity can come from a type and id, from a base entity or from a catalogue entry, and a refused
 * request gives null.
 */
#include "Scenario.h"

#include <cstdio>
#include <cstring>

#include "Entity.h"
#include "dbmodel/EntRep.h"

namespace {

bool isEntityClass(const char* className) { return className && std::strcmp(className, "Entity") == 0; }

}  // namespace

void Scenario::notify(int, Ov_Value*)
{
    // The code is not looked at, so the weight function is set again on each notice.
    if (id == kTestDisScenario)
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
    // A base of another type serves only by its definition name, which is then looked up as a
    // catalogue entry; one of kEntityType is used as the base itself.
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
    // The 39 must agree with the player class in kScenarioPlayers and with the id that
    // Player::getPointTable answers.
    return classId == kTestDisScenario ? new Player(39, kPlayerType) : nullptr;
}
