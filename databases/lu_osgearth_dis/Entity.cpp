/*
 * Fills a new entity from a catalogue entry while it is being constructed, and tells which
 * point-table ids each class knows.
 */
#include "Entity.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};

}  // namespace

const EntityMakers& entityMakers() { return entityMakersOf<Entity>(); }

Entity::Entity(const char* catalogueName, const char* name) : DemoDbEntity(catalogueName, name)
{
    createFromCatalogue(catalogueName, position, name, entityMakers());
}

Entity::Entity(const char* catalogueName, const WCoord& at, const char* name) : DemoDbEntity(catalogueName, at, name)
{
    createFromCatalogue(catalogueName, at, name, entityMakers());
}

// A known id gets a table holding just its end row; null means the id is not one of this class.
const PointEntry* Entity::getPointTable(int id) { return id == 30 || id == 40 || id == 49 ? kNoPoints : nullptr; }

const PointEntry* Player::getPointTable(int id) { return id == 39 ? kNoPoints : nullptr; }
