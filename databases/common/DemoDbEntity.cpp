/*
 * Keeps an entity's pointers to its motion model, status and body in step with the codes it is
 * notified of: the first run clears them and entering looks them up. The getDyn target noted while
 * an entity is being constructed is compared on entering with the finished object's, which decides
 * whether the motion values are reached directly.
 */
#include "common/DemoDbEntity.h"

#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/VirtualTarget.h"

namespace {

using GetDynFn = BasicDyn* (*)(Ov_Entity*);

GetDynFn getDynOf(Ov_Entity* e) { return virtualTarget<GetDynFn>(e, &Ov_Entity::getDyn); }

// DemoDbEntity's own, taken while one is being built.
GetDynFn& ownGetDyn()
{
    static GetDynFn fn = nullptr;
    return fn;
}

}  // namespace

void DemoDbEntity::noteOwnClass()
{
    // During this class's constructor a virtual call still resolves to DemoDbEntity's getDyn,
    // whatever class is being built, so the first object made settles the value for all later
    // ones.
    if (!ownGetDyn())
        ownGetDyn() = getDynOf(this);
}

bool DemoDbEntity::keepsOwnGetDyn()
{
    const GetDynFn mine = getDynOf(this);
    return mine && mine == ownGetDyn();
}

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
        motionModel_ = nullptr;
        motionValues_ = nullptr;
        status_ = nullptr;
        body_ = nullptr;
        break;
    case kNotifyEnter:
        if (!motionModel_ || motion == Motion::lookedUpOnEveryEntry) {
            motionModel_ = dynamic_cast<BasicDyn*>(getObject(kTypeComponent, "BasicDyn"));
            if (!motionModel_)
                motionModel_ = firstMotionComponent(models);
            auto* linear = dynamic_cast<LinearDyn*>(motionModel_);
            // The block is taken only from a LinearDyn and only when no derived class overrides
            // getDyn; otherwise it stays null, as a replaced getDyn might answer another model.
            motionValues_ = linear && keepsOwnGetDyn() ? linear->valuesBlock() : nullptr;
        }
        // A status once found is kept until the next first run, while the body is looked up at
        // every entry.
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
