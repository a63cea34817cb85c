#include "dbmodel/BhvRep.h"

#include <cstring>

#include "dbmodel/EntRep.h"
#include "dbmodel/PointRep.h"

BhvRep::BhvRep(int kind_, EntRep* owner) : StateObj(kind_, 0, 0, "???"), ownerEntity(owner) {}

BhvRep::~BhvRep()
{
    if (group)
        group->subs.remove(this, 0);
    for (int i = 0; i < subs.count; ++i)
        if (subs.items[i] && subs.items[i]->group == this)
            subs.items[i]->group = nullptr;
    subs.clear(0);
}

BhvRep* makeSelection(int kind, EntRep* owner)
{
    switch (kind) {
    case kEntLogkKind: return new EntLogkRep(owner);
    case kEntKnowKind: return new EntKnowRep(owner);
    case kEntModlKind: return new EntModlRep(owner);
    case kEntBhvTKind: return new EntBhvTRep(owner);
    default: return nullptr;
    }
}

void BhvRep::copyRefTo(BhvRep* dest) const
{
    const_cast<BhvRep*>(this)->copyTo(dest);
    dest->definition = definition;
    dest->ownerEntity = ownerEntity;
}

Base* BhvRep::clone()
{
    BhvRep* copy = makeSelection(kind, ownerEntity);
    copyRefTo(copy);
    copy->id = -1;
    return copy;
}

BhvRep* BhvRep::copyKeepId()
{
    BhvRep* copy = makeSelection(kind, ownerEntity);
    copyRefTo(copy);
    copy->id = id;
    return copy;
}

Base* BhvRep::forget(Base* record)
{
    if (record && definition == record)
        definition = nullptr;
    return StateObj::forget(record);
}

void BhvRep::relink()
{
    if (entryPoint)
        entryPoint->setOwner(this, 0);
    if (exitPoint)
        exitPoint->setOwner(this, 0);
    StateObj::relink();
}

int BhvRep::attachTo(BhvRep* ref, BaseObj* def)
{
    if (!ref)
        return 0;
    ref->definition = def;
    if (!def)
        return 0;
    if (strcmp(ref->name, "???") == 0)
        ref->setNameRaw(def->name, 0);
    const ObjList* list = ref->ownerEntity ? ref->ownerEntity->selectionsOfKind(ref->kind) : nullptr;
    if (!list)
        return 0;
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] && list->items[i] != ref && strcmp(list->items[i]->name, ref->name) == 0)
            return 1;
    return 0;
}

void BhvRep::relinkOwner(BhvRep* ref, EntRep* entity, int, int)
{
    if (!ref)
        return;
    ref->ownerEntity = entity;
    ref->setScenario(entity ? entity->scenario : nullptr);
    ref->relink();
}

BhvRep* BhvRep::findMatching(BhvRep* ref, int wantedKind, const char* wantedName, const char* description)
{
    if (!ref || !wantedName)
        return nullptr;
    const bool kindMatches = ref->kind == wantedKind || (ref->definition && ref->definition->kind == wantedKind);
    if (kindMatches && strcmp(ref->name, wantedName) == 0 && ref->sameDescription(description))
        return ref;
    return nullptr;
}

void BaseBhv::add(BhvRep* group, BhvRep* ref)
{
    if (!ref || ref == group)
        return;
    if (ref->group)
        ref->group->subs.remove(ref, 0);
    ref->group = group;
    if (group)
        group->subs.add(ref, 1);
}

void BaseBhv::setOwnerEntity(BhvRep* ref, EntRep* entity)
{
    if (!ref)
        return;
    ref->ownerEntity = entity;
    for (int i = 0; i < ref->subs.count; ++i)
        setOwnerEntity(ref->subs.items[i], entity);
}
