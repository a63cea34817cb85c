#include "common/DemoDbEntity.h"

#include "simobjects/Ov_Component.h"

void DemoDbEntity::notify(int code, Ov_Value*) { cacheParts(code, Motion::lookedUpOnEveryEntry); }

Ov_Point* DemoDbEntity::newPoint(int type, int id, int kind, int definitionId)
{
    return new Ent_PntDef(type, id, kind, definitionId);
}

void DemoDbEntity::createFromCatalogue(const char* catalogueName, const WCoord& at, const char* name,
                                       const EntityMakers& makers)
{
    created_ = finishCatalogueCreation(this, catalogueName, name, createFromCatalog(this, catalogueName, at, makers));
}

void DemoDbEntity::cacheParts(int code, Motion motion)
{
    switch (code) {
    case kNotifyFirstRun:
        dyn_ = nullptr;
        status_ = nullptr;
        body_ = nullptr;
        break;
    case kNotifyEnter:
        if (!dyn_ || motion == Motion::lookedUpOnEveryEntry) {
            dyn_ = dynamic_cast<BasicDyn*>(getObject(kTypeComponent, "BasicDyn"));
            if (!dyn_)
                dyn_ = firstMotionComponent(models);
        }
        if (!status_)
            status_ = dynamic_cast<PtfStatus*>(getObject(kTypeDataModel, "PtfStatus"));
        body_ = dynamic_cast<PtfBody*>(getObject(kTypeDataModel, "PtfBody"));
        // The position the state record holds, flat.
        position = WCoord(recordImage.x(), recordImage.y(), static_cast<double>(recordImage.z()), 0);
        break;
    default: break;
    }
}

Ov_Point* DemoDbPlayer::newPoint(int type, int id, int kind, int definitionId)
{
    return new Ent_PntDef(type, id, kind, definitionId);
}
