#include "Models.h"

#include "EntityState.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/NoDyn.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/WingDyn.h"

namespace {

const ClassEntry kNone[] = {{0, 0, ""}};
const ClassEntry kModels[] = {{1, kDisModel, "DIS_Mdl"},
                              {1, kDynamicModel, "Dynamic_Mdl"},
                              {1, kOthersModel, "Others_Mdl"},
                              {1, kSensorsModel, "Sensors_Mdl"},
                              {1, kStateModel, "State_Mdl"},
                              {1, kWeaponsModel, "Weapons_Mdl"},
                              {0, 0, ""}};
const ClassEntry kDisDataModels[] = {{1, EntityState::kClassId, "EntityState"}, {0, 0, ""}};
const ClassEntry kDynamicComponents[] = {{1, 63, "LinearDyn"}, {1, 64, "NoDyn"}, {1, 66, "WingDyn"}, {0, 0, ""}};
const ClassEntry kStateComponents[] = {{1, 77, "Export"}, {0, 0, ""}};
const ClassEntry kStateDataModels[] = {{1, 78, "PtfStatus"}, {0, 0, ""}};

}  // namespace

DIS_Mdl::DIS_Mdl() : DbModel(kDisModel, kNone, kDisDataModels) {}
Ov_DataModel* DIS_Mdl::newDataModel(int id) { return id == EntityState::kClassId ? new EntityState : nullptr; }

Dynamic_Mdl::Dynamic_Mdl() : DbModel(kDynamicModel, kDynamicComponents, kNone) {}
Ov_Component* Dynamic_Mdl::newComponent(int id)
{
    switch (id) {
    case 63: return new LinearDyn(id);
    case 64: return new NoDyn(id);
    case 66: return new WingDyn(id);
    default: return nullptr;
    }
}

State_Mdl::State_Mdl() : DbModel(kStateModel, kStateComponents, kStateDataModels) {}
Ov_Component* State_Mdl::newComponent(int id) { return id == 77 ? new Export(id) : nullptr; }
Ov_DataModel* State_Mdl::newDataModel(int id) { return id == 78 ? new PtfStatus : nullptr; }

Others_Mdl::Others_Mdl() : DbModel(kOthersModel, kNone, kNone) {}
Sensors_Mdl::Sensors_Mdl() : DbModel(kSensorsModel, kNone, kNone) {}
Weapons_Mdl::Weapons_Mdl() : DbModel(kWeaponsModel, kNone, kNone) {}

const ClassEntry* modelClasses() { return kModels; }

Ov_Model* newModel(int classId)
{
    switch (classId) {
    case kDisModel: return new DIS_Mdl;
    case kDynamicModel: return new Dynamic_Mdl;
    case kOthersModel: return new Others_Mdl;
    case kSensorsModel: return new Sensors_Mdl;
    case kStateModel: return new State_Mdl;
    case kWeaponsModel: return new Weapons_Mdl;
    default: return nullptr;
    }
}

Ov_DataModel* newDataModel(int classId)
{
    // In the order of the model classes, each asked through its own factory.
    for (const ClassEntry* c = kModels; c->valid; ++c) {
        Ov_Model* m = newModel(c->code);
        Ov_DataModel* d = m ? m->newDataModel(classId) : nullptr;
        delete m;
        if (d)
            return d;
    }
    return nullptr;
}
