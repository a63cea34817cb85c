#pragma once
// An entity of the DIS tests: a name, a linear motion component, a platform status and
// an "EntityState" data model made by the database's DIS model, which holds it.
#include <memory>
#include <vector>

#include "EntityState.h"
#include "Models.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/EntRep.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Model.h"
#include "simobjects/PtfStatus.h"

struct DisEntity : Ov_Entity {
    explicit DisEntity(int id, const char* name = "tank", bool withState = true)
        : Ov_Entity(id), rep(nullptr, 0, name), stateDef(0, 0, "EntityState"), motion(this, nullptr), dyn(&motion)
    {
        definition = &rep;
        dyn.reset();
        Ov_Model* m = newModel(kDisModel);
        m->entity = this;
        models.models.add(m, 1);
        if (withState) {
            state = static_cast<EntityState*>(m->newDataModel(EntityState::kClassId));
            state->definition = &stateDef;
            state->entity = this;
            state->model = m;
            m->dataModels.all.add(state, 1);
        }
    }
    ~DisEntity() override
    {
        models.models.clear(1);
        definition = nullptr;
    }
    BasicDyn* getDyn() override { return &dyn; }
    PtfStatus* getStatus() override { return &status; }

    EntRep rep;
    DModRep stateDef;
    EntityMotion motion;
    LinearDyn dyn;
    PtfStatus status;
    EntityState* state = nullptr;  // owned by the model
};

// The entities a receiver makes through makeReceivedEntity (its entity maker in the
// tests), kept by the test, which clears the list before each run.
inline std::vector<std::unique_ptr<DisEntity>>& receivedEntities()
{
    static std::vector<std::unique_ptr<DisEntity>> list;
    return list;
}

inline Ov_Entity* makeReceivedEntity(const char* name)
{
    std::vector<std::unique_ptr<DisEntity>>& list = receivedEntities();
    list.push_back(std::make_unique<DisEntity>(100 + static_cast<int>(list.size()), name));
    return list.back().get();
}
