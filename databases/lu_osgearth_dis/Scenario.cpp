#include "Scenario.h"

#include <cstdio>
#include <cstring>

#include "Entity.h"
#include "dbmodel/EntRep.h"
#include "environment/RoadRep.h"

namespace {

bool isEntityClass(const char* className) { return className && std::strcmp(className, "Entity") == 0; }

}  // namespace

void roadWeight(RoadEdge* e, int mode)
{
    if (!e)
        return;
    // The road's cost factor is its third float attribute.
    const float factor = e->road ? e->road->floatAttr3 : 1.0f;
    switch (mode) {
    case 0: e->cost = e->length / (e->speed + 1.0f); break;
    case 1: e->cost = e->length; break;
    case 2: e->cost = e->length / (e->speed + 1.0f) + static_cast<float>(e->occupants.count); break;
    case 3: e->cost = factor * e->length; break;
    case 4: e->cost = 1.0f; break;
    default: break;
    }
}

void Scenario::notify(int, Ov_Value*)
{
    if (id == kTestDisScenario)
        roads.weightFunction = roadWeight;
}

Ov_Entity* Scenario::newEntity(const char* className, int type, int entityId)
{
    if (!isEntityClass(className))
        return nullptr;
    auto* e = new Entity(entityId, type);
    e->notify(kNotifyFirstRun, nullptr);
    return e;
}

Ov_Entity* Scenario::newEntity(const char* className, Ov_Entity* base, const WCoord* at, const char* name)
{
    if (!base || !isEntityClass(className))
        return nullptr;
    if (base->type != kEntityType)
        return newEntity(className, base->defName(), at, name);
    const WCoord where = at ? *at : base->position;
    auto* e = new Entity(base, where, name);
    if (createFromBase(e, base, where)) {
        e->activate(nullptr, base->scenario, 1);
        e->resetAll();
        Ov_Entity::broadcastCode(kNotifyCreated, e, e->scenario);
    } else {
        char text[256];
        std::snprintf(text, sizeof text, "Cannot create Entity(%s) from Base<%s>\n", name ? name : "", base->name());
        reportCreationError(text);
    }
    return e;
}

Ov_Entity* Scenario::newEntity(const char* className, const char* catalogueName, const WCoord* at, const char* name)
{
    if (!isEntityClass(className))
        return nullptr;
    if (!at)
        return new Entity(catalogueName, name);
    return new Entity(catalogueName, *at, name);
}

Ov_Entity* Scenario::newPlayer(int classId)
{
    return classId == kTestDisScenario ? new Player(39, kPlayerType) : nullptr;
}
