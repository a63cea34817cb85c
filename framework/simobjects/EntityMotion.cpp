/*
 * Connects a motion to the entity it moves: position, record, status and body are read through the
 * entity pointer, and events, trail points and removal are passed on to it. bind sets that pointer
 * together with the terrain. Without an entity the accessors answer null, 0 or the motion's own
 * fallback pointer, and the forwarded actions do nothing.
 */
#include "simobjects/EntityMotion.h"

#include "dbmodel/EntHTrack.h"
#include "dbmodel/EntRep.h"
#include "foundation/ObjectArena.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/Ov_Target.h"
#include "simobjects/RunContext.h"
#include "simobjects/ScnTerrain.h"

WCoord* EntityMotion::position() { return entity ? &entity->position : nullptr; }

const EntPlacement* EntityMotion::recordImage() { return entity ? &entity->recordImage : nullptr; }

EntRecordView* EntityMotion::poolRecordOf(const Ov_Entity* e) { return e ? e->poolRecord : nullptr; }

EntRecordView* EntityMotion::poolRecord() { return poolRecordOf(entity); }

int EntityMotion::startsOnGround()
{
    const EntRep* d = entity ? entity->definition : nullptr;
    // The answer is cached for the pair of entity and definition, so repeated calls on an
    // unchanged pair do not reach the placement. A definition without a placement answers 0.
    if (entity != groundEntity_ || d != groundOf_) {
        groundEntity_ = entity;
        groundOf_ = d;
        ground_ = d && d->placement ? d->placement->onGround() : 0;
    }
    return ground_;
}

// On a line of its own: every tick reads it whole (its class, entity and ground words).
void* EntityMotion::operator new(std::size_t n)
{
    static_assert(sizeof(EntityMotion) <= 64);
    // Starting at a multiple of 64, an object of at most 64 bytes cannot straddle two cache lines.
    return ObjectArena::allocate(runContext().arena, n, 64);
}

void EntityMotion::operator delete(void* p) { ObjectArena::release(p); }

int EntityMotion::isEnabled() { return entity && !entity->disabled; }

ScnTerrain* EntityMotion::terrainOf(Ov_Entity* e) { return e && e->scenario ? &e->scenario->terrain : nullptr; }

MotionHost* EntityMotion::bind(std::unique_ptr<EntityMotion>& link, MotionHost* current, Ov_Entity* e)
{
    // A host other than the link is kept as it is, even when e is null, and no link is made for
    // it.
    if (current && current != link.get())
        return current;
    if (!e)
        return nullptr;
    if (!link)
        link = std::make_unique<EntityMotion>(e, nullptr);
    return bind(*link, current, e);
}

MotionHost* EntityMotion::bind(EntityMotion& link, MotionHost* current, Ov_Entity* e)
{
    if (current && current != &link)
        return current;
    if (!e)
        return nullptr;
    link.entity = e;
    link.terrain = terrainOf(e);
    // Drops the cached ground answer, so the next startsOnGround reads the placement again even
    // for the same entity and definition.
    link.groundEntity_ = nullptr;
    return &link;
}

PtfStatus* EntityMotion::status()
{
    // The entity's own status wins; ptfStatus serves only when there is none.
    PtfStatus* s = entity ? entity->getStatus() : nullptr;
    return s ? s : ptfStatus;
}

PtfBody* EntityMotion::body() { return entity ? entity->getBody() : nullptr; }

BasicDyn* EntityMotion::dyn()
{
    BasicDyn* d = entity ? entity->getDyn() : nullptr;
    return d ? d : motion;
}

void EntityMotion::raiseOnEntity(const char* name)
{
    if (!entity)
        return;
    Ov_Target target;
    target.scope = kScopeEntity;
    entity->raiseEventList(name, 0, nullptr, &target, nullptr);
}

// Without terrain the ground counts as lying at altitude 0.
double EntityMotion::terrainAltitude(const WCoord& at) { return terrain ? terrain->groundAltitude(at) : 0.0; }

void EntityMotion::remove()
{
    if (entity)
        entity->remove();
}

void EntityMotion::publishPosition()
{
    if (entity)
        entity->publishPosition(0);
}

void EntityMotion::addTrailPointOf(const Ov_Entity* e, float x, float y, float z, float t)
{
    if (e && e->definition && e->definition->trail && e->definition->trail->on)
        e->definition->trail->addPoint(x, y, z, t);
}

void EntityMotion::addTrailPoint(float x, float y, float z, float t) { addTrailPointOf(entity, x, y, z, t); }
