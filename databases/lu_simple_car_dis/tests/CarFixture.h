#pragma once
// A car of the tests: this database's entity class with a linear motion component, a
// platform status and the "EntityState" data model of the database's DIS model.
#include <memory>

#include "Entity.h"
#include "EntityState.h"
#include "Models.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/EntRep.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Model.h"
#include "simobjects/PtfStatus.h"

struct Car : Entity {
    explicit Car(int classId, const char* name = "car", bool withState = true)
        : Entity(classId, kEntityType), rep(nullptr, 0, name), stateDef(0, 0, "EntityState"), motion(this, nullptr),
          dyn(&motion)
    {
        definition = &rep;
        dyn.reset();
        Ov_Model* m = newModel(kDisModel);
        m->entity = this;
        models.models.add(m, 1);
        if (withState) {
            state = static_cast<EntityState*>(m->newDataModel(kEntityStateClass));
            state->definition = &stateDef;
            state->entity = this;
            state->model = m;
            m->dataModels.all.add(state, 1);
        }
    }
    ~Car() override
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
