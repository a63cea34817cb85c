/*
 * Supplies the scenario's creation hooks: entities come from the shared templates by class, base
 * or catalogue name, and the player is chosen by scenario code.
 */
#include "Scenario.h"

#include "Entity.h"
#include "common/ScenarioEntities.h"

namespace {

using Entities = ScenarioEntities<Entity>;

}  // namespace

void Scenario::notify(int, Ov_Value*)
{
    // Any other id leaves the weight function as it was.
    if (id == kManyCarsScenario || id == kSimpleScenario)
        roads.weightFunction = roadWeight;
}

Ov_Entity* Scenario::newEntity(const char* className, int type, int entityId)
{
    return Entities::bare(className, type, entityId);
}

Ov_Entity* Scenario::newEntity(const char* className, Ov_Entity* base, const WCoord* at, const char* name)
{
    return Entities::fromBase(className, base, at, name, entityMakers());
}

Ov_Entity* Scenario::newEntity(const char* className, const char* catalogueName, const WCoord* at, const char* name)
{
    return Entities::fromCatalogue(className, catalogueName, at, name);
}

Ov_Entity* Scenario::newPlayer(int classId)
{
    // The code is the scenario's, not the player's: 19 gives a player of class kManyCarsPlayer.
    switch (classId) {
    case kManyCarsScenario: return new Player(kManyCarsPlayer, kPlayerType);
    case kSimpleScenario: return new Player(kSimplePlayer, kPlayerType);
    default: return nullptr;
    }
}
