/*
 * Ties the scenario entities to their class ids: construction goes through this database's makers,
 * and each class id is answered with its point table. Events reach onEntityEvent, which passes on
 * only a focus request for a car of the running scenario and hands it to the network's command
 * socket. The car ids follow an arithmetic series, which the table builder and the membership test
 * must both keep to.
 */
#include "Entity.h"

#include <cstring>
#include <utility>
#include <vector>

#include "Logic.h"
#include "Net.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};

// Each car drives under its own selection of the logic "Lgk".
const PointEntry* carPoints(int classId)
{
    // Built once, on the first call, for 2122 and then 20, 41 and so on up to 2099.
    static const CarPointTables tables = [] {
        std::vector<int> ids{kSimpleCarClass};
        for (int k = 0; k < kCarClassCount; ++k)
            ids.push_back(kCarClassBase + kCarClassStep * k);
        return CarPointTables(std::move(ids));
    }();
    return tables.of(classId);
}

bool focusable(int scenarioClass, int entityClass)
{
    return (scenarioClass == kManyCarsScenario && isManyCarsClass(entityClass)) ||
           (scenarioClass == kSimpleScenario && entityClass == kSimpleCarClass);
}

}  // namespace

bool isManyCarsClass(int c)
{
    // The lower bound is needed: -1 would give -21, which divides evenly with quotient -1. The
    // upper one turns away 2120, the player's id, whose quotient is 100.
    return c >= kCarClassBase && (c - kCarClassBase) % kCarClassStep == 0 &&
           (c - kCarClassBase) / kCarClassStep < kCarClassCount;
}

const EntityMakers& entityMakers() { return entityMakersOf<Entity>(); }

Entity::Entity(const char* catalogueName, const char* name) : WithLanProxy(catalogueName, name)
{
    createFromCatalogue(catalogueName, position, name, entityMakers());
}

Entity::Entity(const char* catalogueName, const WCoord& at, const char* name) : WithLanProxy(catalogueName, at, name)
{
    createFromCatalogue(catalogueName, at, name, entityMakers());
}

// The motion model found on the first entry is kept over later ones.
void Entity::notify(int code, Ov_Value*)
{
    cacheParts(code, Motion::keptOnceFound);
    cacheProxy(code);
}

void Entity::onEntityEvent(Ov_Event* event)
{
    if (!event || !scenario || std::strcmp(event->name, "IG_Focus") != 0)
        return;
    if (!focusable(scenario->id, eventClassOf(this)))
        return;
    setCurrentEvent(event);
    // Without a Net as the network, the socket is passed as null.
    auto* net = dynamic_cast<Net*>(runContext().network);
    sendFocusCommand(this, net ? net->igCmd : nullptr);
}

const PointEntry* Entity::getPointTable(int classId)
{
    if (const PointEntry* points = carPoints(classId))
        return points;
    // The helicopter is a known class without points, so it gets a table holding just the zero
    // row; null is kept for unknown ids.
    return classId == kHelicopterClass ? kNoPoints : nullptr;
}

const PointEntry* Player::getPointTable(int classId)
{
    return classId == kManyCarsPlayer || classId == kSimplePlayer ? kNoPoints : nullptr;
}
