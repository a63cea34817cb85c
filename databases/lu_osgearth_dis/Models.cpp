/*
 * Describes the database's models as constant tables and builds models, components and data models
 * from their class ids. Each row of the model table joins a model class to its lists of parts and
 * to the functions that make them. A lookup by data model id alone has no model to start from, so
 * it builds each model in turn until one can make the part.
 */
#include "Models.h"

#include "EntityState.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/NoDyn.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/WingDyn.h"

namespace {

const ClassEntry kModels[] = {{1, kDisModel, "DIS_Mdl"},
                              {1, kDynamicModel, "Dynamic_Mdl"},
                              {1, kOthersModel, "Others_Mdl"},
                              {1, kSensorsModel, "Sensors_Mdl"},
                              {1, kStateModel, "State_Mdl"},
                              {1, kWeaponsModel, "Weapons_Mdl"},
                              {0, 0, ""}};
const ClassEntry kDisDataModels[] = {{1, EntityState::kClassId, "EntityState"}, {0, 0, ""}};
// These ids must match the cases of newMotion: one listed here without a case there would yield
// null when it is made.
const ClassEntry kDynamicComponents[] = {{1, 63, "LinearDyn"}, {1, 64, "NoDyn"}, {1, 66, "WingDyn"}, {0, 0, ""}};
const ClassEntry kStateComponents[] = {{1, 77, "Export"}, {0, 0, ""}};
const ClassEntry kStateDataModels[] = {{1, 78, "PtfStatus"}, {0, 0, ""}};

Ov_DataModel* newState(int id) { return id == EntityState::kClassId ? new EntityState : nullptr; }

Ov_Component* newMotion(int id)
{
    switch (id) {
    case 63: return new LinearDyn(id);
    case 64: return new NoDyn(id);
    case 66: return new WingDyn(id);
    default: return nullptr;
    }
}

Ov_Component* newExport(int id) { return id == 77 ? new Export(id) : nullptr; }
Ov_DataModel* newStatus(int id) { return id == 78 ? new PtfStatus : nullptr; }

// A row gives the class id, the component list, the data model list, the component maker and the
// data model maker. A null holds the place of a part the model lacks, and the empty row ends the
// table.
const ModelClass kModelTable[] = {{kDisModel, nullptr, kDisDataModels, nullptr, newState},
                                  {kDynamicModel, kDynamicComponents, nullptr, newMotion},
                                  {kOthersModel},
                                  {kSensorsModel},
                                  {kStateModel, kStateComponents, kStateDataModels, newExport, newStatus},
                                  {kWeaponsModel},
                                  {}};

}  // namespace

const ClassEntry* modelClasses() { return kModels; }
Ov_Model* newModel(int classId) { return newTableModel(kModelTable, classId); }

Ov_DataModel* newDataModel(int classId)
{
    // In the order of the model classes, each asked through its own factory.
    for (const ClassEntry* c = kModels; c->valid; ++c) {
        // For id 78 the DIS, dynamic, others and sensors models are built and dropped before the
        // state model makes a PtfStatus; the weapons model is not tried.
        Ov_Model* m = newModel(c->code);
        Ov_DataModel* d = m ? m->newDataModel(classId) : nullptr;
        // The model serves only to reach its maker and goes before the result is returned, so a
        // data model must not depend on the model that made it.
        delete m;
        if (d)
            return d;
    }
    return nullptr;
}
