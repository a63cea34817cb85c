/*
 * Creates entities from the catalogue with this database's makers and tells which logic points a
 * class has. Both Entity constructors let the base set name and position before
 * createFromCatalogue runs with entityMakers. The player prints a line on its first run and
 * another on entering.
 */
#include "Entity.h"

#include <cstdio>

#include "TakeOff.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Scenario.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};
// The take-off logic of the aircraft class.
const PointEntry kAircraftPoints[] = {
    {1, kTypeEntryPoint, kTakeOffSelectionPoint, "TakeOff", "", kTypeLogicBehavior, kTakeOffSelection},
    {0, 0, 0, "", "", 0, 0}};

constexpr int kBasicScenario = 11;

}  // namespace

const EntityMakers& entityMakers() { return entityMakersOf<Entity>(); }

Entity::Entity(const char* catalogueName, const char* name) : WithLanProxy(catalogueName, name)
{
    createFromCatalogue(catalogueName, position, name, entityMakers());
}

Entity::Entity(const char* catalogueName, const WCoord& at, const char* name) : WithLanProxy(catalogueName, at, name)
{
    createFromCatalogue(catalogueName, at, name, entityMakers());
}

// A table holding just the end row means a known class without points, while null means the class
// is not one of these two.
const PointEntry* Entity::getPointTable(int classId)
{
    if (classId == kEntityClass)
        return kAircraftPoints;
    return classId == kStaticEntityClass ? kNoPoints : nullptr;
}

void Player::notify(int code, Ov_Value*)
{
    // Other scenarios and other player classes stay silent.
    if (!scenario || scenario->id != kBasicScenario || id != kPlayerClass)
        return;
    if (code == kNotifyFirstRun)
        std::printf("player init\n");
    else if (code == kNotifyEnter)
        std::printf("player reset\n");
}

const PointEntry* Player::getPointTable(int classId) { return classId == kPlayerClass ? kNoPoints : nullptr; }
