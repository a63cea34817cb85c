/*
 * Supplies what the shared entity code needs to know of this database: how to create its entities,
 * which point table a class has and which cars may take the camera focus. Entering looks up the
 * entity's parts and keeps the pointers for later calls. A focus event passes three checks, on its
 * name, the scenario and the entity class, before it becomes a command.
 */
#include "Entity.h"

#include <cstring>
#include <utility>
#include <vector>

#include "EntityState.h"
#include "FocusCommand.h"
#include "Logic.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"

namespace {

// Just the closing row. It tells a known class without points apart from an unknown one, which
// gets a null table.
const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};

// Each car drives under its own selection of the logic "Lgk".
const PointEntry* carPoints(int classId)
{
    // Built on the first call and kept from then on, so the 101 car classes are gathered once.
    static const CarPointTables tables = [] {
        std::vector<int> ids{kFirstCarClass, kSimpleCarClass};
        for (int k = 0; k < kCarClassCount; ++k)
            ids.push_back(kCarClassBase + kCarClassStep * k);
        return CarPointTables(std::move(ids));
    }();
    return tables.of(classId);
}

Ov_Entity* makeMember(const char* catalogueName, const WCoord& at, const char* name)
{
    // The Member tag picks an inherited constructor. The one taking a name, a place and a name
    // would start another catalogue creation from its own body.
    return new Entity(Entity::Member{}, catalogueName, at, name);
}

Ov_Entity* makeCopy(Ov_Entity* base, const WCoord& at, const char* name) { return new Entity(base, at, name); }

bool focusable(int scenarioClass, int entityClass)
{
    // Scenario and class have to fit together: the car of "Simple" gets no focus in "Many_Cars",
    // nor the other way round.
    return (scenarioClass == kManyCarsScenario && isManyCarsClass(entityClass)) ||
           (scenarioClass == kSimpleScenario && entityClass == kSimpleCarClass);
}

}  // namespace

bool isManyCarsClass(int c)
{
    if (c == kFirstCarClass)
        return true;
    const int k = (c - kCarClassBase) / kCarClassStep;
    // 2407 gives k = 1 and passes, 2400 leaves a remainder of 8, and 3877 gives k = 99, one too
    // many. The lower bound is needed because 2377 gives -15, which leaves no remainder and has k
    // = -1.
    return c >= kCarClassBase && (c - kCarClassBase) % kCarClassStep == 0 && k < kCarClassCount;
}

// An entity with a base id counts as its base's class, so it is matched like the entity it comes
// from.
int eventClassOf(const Ov_Entity* e) { return e->baseId ? e->baseId : e->id; }

const EntityMakers& entityMakers()
{
    static const EntityMakers makers{makeMember, makeCopy};
    return makers;
}

Entity::Entity(const char* catalogueName, const char* name) : Ov_Entity(catalogueName, name)
{
    // The base constructor has already run, so its position can serve as the place when the caller
    // names none.
    created_ = finishCatalogueCreation(this, catalogueName, name,
                                       createFromCatalog(this, catalogueName, position, entityMakers()));
}

Entity::Entity(const char* catalogueName, const WCoord& at, const char* name) : Ov_Entity(catalogueName, at, name)
{
    created_ =
        finishCatalogueCreation(this, catalogueName, name, createFromCatalog(this, catalogueName, at, entityMakers()));
}

void Entity::notify(int code, Ov_Value*)
{
    switch (code) {
    case kNotifyFirstRun:
        dyn_ = nullptr;
        status_ = nullptr;
        body_ = nullptr;
        state_ = nullptr;
        break;
    case kNotifyEnter:
        // Motion and status are looked up only while unset, so the first find stays until the next
        // first run; body and state are looked up at each entering.
        if (!dyn_) {
            dyn_ = dynamic_cast<BasicDyn*>(getObject(kTypeComponent, "BasicDyn"));
            // This database names its motion part "LinearDyn", so the first motion component of
            // the models serves when no "BasicDyn" is found.
            if (!dyn_)
                dyn_ = firstMotionComponent(models);
        }
        if (!status_)
            status_ = dynamic_cast<PtfStatus*>(getObject(kTypeDataModel, "PtfStatus"));
        body_ = dynamic_cast<PtfBody*>(getObject(kTypeDataModel, "PtfBody"));
        state_ = EntityState::of(this, "EntityState");
        // Puts the entity back at its recorded place each time it enters.
        position = WCoord(recordImage.x(), recordImage.y(), static_cast<double>(recordImage.z()), 0);
        break;
    default: break;
    }
}

void Entity::onEntityEvent(Ov_Event* event)
{
    if (!event || !scenario || std::strcmp(event->name, "IG_Focus") != 0)
        return;
    if (!focusable(scenario->id, eventClassOf(this)))
        return;
    setCurrentEvent(event);
    sendFocusCommand(this);
}

const PointEntry* Entity::getPointTable(int classId)
{
    if (isManyCarsClass(classId) || classId == kSimpleCarClass)
        return carPoints(classId);
    return classId == kSimpleOtherClass ? kNoPoints : nullptr;
}

Ov_Point* Entity::newPoint(int type, int pointId, int kind, int definitionId)
{
    return new Ent_PntDef(type, pointId, kind, definitionId);
}

const PointEntry* Player::getPointTable(int classId)
{
    return classId == kManyCarsPlayer || classId == kSimplePlayer ? kNoPoints : nullptr;
}

Ov_Point* Player::newPoint(int type, int pointId, int kind, int definitionId)
{
    return new Ent_PntDef(type, pointId, kind, definitionId);
}
