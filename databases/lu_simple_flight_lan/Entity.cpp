/*
 * Builds entities from a catalogue name, at a given place or at the position they already hold,
 * and tells which classes have a point table.
 */
#include "Entity.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};

}  // namespace

const EntityMakers& entityMakers() { return entityMakersOf<Entity>(); }

Entity::Entity(const char* catalogueName, const char* name) : WithLanProxy(catalogueName, name)
{
    // The base is constructed before this body runs, so the position it reads is already set.
    createFromCatalogue(catalogueName, position, name, entityMakers());
}

Entity::Entity(const char* catalogueName, const WCoord& at, const char* name) : WithLanProxy(catalogueName, at, name)
{
    createFromCatalogue(catalogueName, at, name, entityMakers());
}

const PointEntry* Entity::getPointTable(int classId)
{
    // A known class gets a table that ends at its first row, which is not the same answer as null
    // for an unknown class.
    return classId == kLinearAircraftClass || classId == kWingAircraftClass ? kNoPoints : nullptr;
}

const PointEntry* Player::getPointTable(int classId) { return classId == kPlayerClass ? kNoPoints : nullptr; }
