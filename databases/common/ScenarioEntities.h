#pragma once
// The three ways a scenario of the generated code makes an entity of its class "Entity"
// (E): bare from a type and id, from a base entity, or from a catalogue entry; null for
// any other class name.
#include <cstring>

#include "common/EntityCreation.h"
#include "foundation/WCoord.h"
#include "simobjects/Ov_Entity.h"

template <class E>
struct ScenarioEntities {
    static bool isEntityClass(const char* className) { return className && std::strcmp(className, "Entity") == 0; }

    static Ov_Entity* bare(const char* className, int type, int entityId)
    {
        if (!isEntityClass(className))
            return nullptr;
        auto* e = new E(entityId, type);
        e->notify(kNotifyFirstRun, nullptr);
        return e;
    }

    static Ov_Entity* fromBase(const char* className, Ov_Entity* base, const WCoord* at, const char* name,
                               const EntityMakers& makers)
    {
        if (!base || !isEntityClass(className))
            return nullptr;
        if (base->type != kEntityType)
            return fromCatalogue(className, base->defName(), at, name);
        return newEntityFromBase(base, at, name, makers);
    }

    static Ov_Entity* fromCatalogue(const char* className, const char* catalogueName, const WCoord* at,
                                    const char* name)
    {
        if (!isEntityClass(className))
            return nullptr;
        if (!at)
            return new E(catalogueName, name);
        return new E(catalogueName, *at, name);
    }
};
