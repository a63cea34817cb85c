/*
 * Answers the point code's questions for one entity, mostly by passing them straight on to it. A
 * point's definition is sought through the entity's definition by kind and name, while its engine
 * and targets are sought on the entity itself by kind and id.
 */
#include "simobjects/EntityPointOwner.h"

#include "dbmodel/EntRep.h"
#include "dbmodel/PointRep.h"
#include "simobjects/Ov_Entity.h"

int EntityPointOwner::pointOwnerKind() const { return entity->isPlayer() ? kPointOwnerPlayer : kPointOwnerEntity; }

const PointEntry* EntityPointOwner::pointTable() { return entity->getPointTable(entity->id); }

Ov_Point* EntityPointOwner::newPoint(int type, int id, int kind, int definitionId)
{
    return entity->newPoint(type, id, kind, definitionId);
}

// Null when the entity has no definition, no behaviour reference matches, or the point found is
// not a PointRep.
PointRep* EntityPointOwner::findPointDef(const PointEntry& e)
{
    EntRep* def = entity->definition;
    if (!def)
        return nullptr;
    // The entry's name may fill its array without a closing zero; the extra zeroed byte ends the
    // copy.
    char name[sizeof e.name + 1] = {};
    for (size_t i = 0; i < sizeof e.name && e.name[i]; ++i)
        name[i] = e.name[i];
    BaseObj* ref = def->findBehavior(e.kind, name, nullptr, nullptr);
    return ref ? dynamic_cast<PointRep*>(ref->getPoint(e.type)) : nullptr;
}

void EntityPointOwner::bindPoint(Ov_Point* p, const PointEntry& e)
{
    p->entity = entity;
    p->scenario = entity->scenario;
    p->engine = entity->findByKindId(e.kind, e.definitionId);
}

Ov_Base* EntityPointOwner::findTarget(int kind, int id) { return entity->findByKindId(kind, id); }
int EntityPointOwner::waitCycle(Ov_Point* p) { return entity->waitCycle(p); }
int EntityPointOwner::waitTime(Ov_Timer* t) { return entity->waitTime(t); }
int EntityPointOwner::waitEvent(Ov_Point* p) { return entity->waitEvent(p); }
int EntityPointOwner::waitFact(Ov_Point* p) { return entity->waitFact(p); }
int EntityPointOwner::waitCondition(Ov_Base* o) { return entity->waitCondition(o); }

int collectEntityPoints(Array<Ov_Point>& list, Ov_Entity* entity)
{
    return entity ? collectPoints(list, entity->pointOwner) : 0;
}
