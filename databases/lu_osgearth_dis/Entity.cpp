#include "Entity.h"

#include <cstdio>
#include <cstring>

#include "dbmodel/EntRep.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Model.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};

Ov_Entity* makeMember(const char* catalogueName, const WCoord& at, const char* name)
{
    return new Entity(Entity::Member{}, catalogueName, at, name);
}

Ov_Entity* makeCopy(Ov_Entity* base, const WCoord& at, const char* name) { return new Entity(base, at, name); }

}  // namespace

const EntityMakers& entityMakers()
{
    static const EntityMakers makers{makeMember, makeCopy};
    return makers;
}

int createFromCatalog(Ov_Entity* e, const char* catalogueName, const WCoord& at)
{
    return ::createFromCatalog(e, catalogueName, at, entityMakers());
}

int createFromBase(Ov_Entity* e, Ov_Entity* base, const WCoord& at)
{
    return ::createFromBase(e, base, at, entityMakers());
}

Entity::Entity(const char* catalogueName, const char* name) : Ov_Entity(catalogueName, name)
{
    finishCreation(catalogueName, name, createFromCatalog(this, catalogueName, position));
}

Entity::Entity(const char* catalogueName, const WCoord& at, const char* name) : Ov_Entity(catalogueName, at, name)
{
    finishCreation(catalogueName, name, createFromCatalog(this, catalogueName, at));
}

int Entity::finishCreation(const char* catalogueName, const char* name, int ok)
{
    created_ = ok;
    return finishCatalogueCreation(this, catalogueName, name, ok);
}

void Entity::notify(int code, Ov_Value*)
{
    switch (code) {
    case kNotifyFirstRun:
        dyn_ = nullptr;
        status_ = nullptr;
        body_ = nullptr;
        break;
    case kNotifyEnter:
        if (!status_)
            status_ = dynamic_cast<PtfStatus*>(getObject(kTypeDataModel, "PtfStatus"));
        dyn_ = dynamic_cast<BasicDyn*>(getObject(kTypeComponent, "BasicDyn"));
        if (!dyn_)
            dyn_ = firstMotionComponent(models);
        body_ = dynamic_cast<PtfBody*>(getObject(kTypeDataModel, "PtfBody"));
        // The position the state record holds, flat.
        position = WCoord(recordImage.x(), recordImage.y(), static_cast<double>(recordImage.z()), 0);
        break;
    default: break;
    }
}

const PointEntry* Entity::getPointTable(int id) { return id == 30 || id == 40 || id == 49 ? kNoPoints : nullptr; }

Ov_Point* Entity::newPoint(int type, int id, int kind, int definitionId)
{
    return new Ent_PntDef(type, id, kind, definitionId);
}

void Entity::manualControl(const uint8_t* record) { applyManualControl(this, dyn_, record); }

void Entity::announce(Ov_Entity* base, const char* source, const char* eventName)
{
    announceEntity(this, base, source, eventName);
}

const PointEntry* Player::getPointTable(int id) { return id == 39 ? kNoPoints : nullptr; }

Ov_Point* Player::newPoint(int type, int id, int kind, int definitionId)
{
    return new Ent_PntDef(type, id, kind, definitionId);
}
