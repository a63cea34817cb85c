#include "Entity.h"

#include "simobjects/Ov_Component.h"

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

Entity::Entity(const char* catalogueName, const char* name) : Ov_Entity(catalogueName, name)
{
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
        proxy_ = nullptr;
        break;
    case kNotifyEnter:
        if (!status_)
            status_ = dynamic_cast<PtfStatus*>(getObject(kTypeDataModel, "PtfStatus"));
        dyn_ = dynamic_cast<BasicDyn*>(getObject(kTypeComponent, "BasicDyn"));
        if (!dyn_)
            dyn_ = firstMotionComponent(models);
        body_ = dynamic_cast<PtfBody*>(getObject(kTypeDataModel, "PtfBody"));
        proxy_ = dynamic_cast<luEntProxy*>(getObject(kTypeComponent, "luEntProxy"));
        position = WCoord(recordImage.x(), recordImage.y(), static_cast<double>(recordImage.z()), 0);
        break;
    default: break;
    }
}

const PointEntry* Entity::getPointTable(int classId)
{
    return classId == kLinearAircraftClass || classId == kWingAircraftClass ? kNoPoints : nullptr;
}

Ov_Point* Entity::newPoint(int type, int pointId, int kind, int definitionId)
{
    return new Ent_PntDef(type, pointId, kind, definitionId);
}

const PointEntry* Player::getPointTable(int classId) { return classId == kPlayerClass ? kNoPoints : nullptr; }

Ov_Point* Player::newPoint(int type, int pointId, int kind, int definitionId)
{
    return new Ent_PntDef(type, pointId, kind, definitionId);
}
