/*
 * Describes the six model classes as data and creates their parts by class code. newModel() hands
 * the table to the shared newTableModel(), while newDataModel() makes a data model from its code
 * alone, without a model.
 */
#include "Models.h"

#include "EntityState.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/PtfStatus.h"

namespace {

const ClassEntry kModels[] = {{1, kDynamicModel, "Dynamic_Mdl"},
                              {1, kOthersModel, "Others_Mdl"},
                              {1, kSensorsModel, "Sensors_Mdl"},
                              {1, kStateModel, "State_Mdl"},
                              {1, kWeaponsModel, "Weapons_Mdl"},
                              {1, kDisModel, "DIS_Mdl"},
                              {0, 0, ""}};
const ClassEntry kDynamicComponents[] = {{1, kLinearDynClass, "LinearDyn"}, {0, 0, ""}};
const ClassEntry kStateComponents[] = {{1, kExportClass, "Export"}, {0, 0, ""}};
const ClassEntry kStateDataModels[] = {{1, kPtfStatusClass, "PtfStatus"}, {0, 0, ""}};
const ClassEntry kDisDataModels[] = {{1, kEntityStateClass, "EntityState"}, {0, 0, ""}};

// Each of these factories answers for one class and returns null for any other code.
Ov_Component* newMotion(int id) { return id == kLinearDynClass ? new LinearDyn(id) : nullptr; }
Ov_Component* newExport(int id) { return id == kExportClass ? new Export(id) : nullptr; }
Ov_DataModel* newStatus(int id) { return id == kPtfStatusClass ? newResetStatus() : nullptr; }
Ov_DataModel* newState(int id) { return id == kEntityStateClass ? new EntityState : nullptr; }

// A row holds the model code, its component list, its data model list and then the factory for
// each. A model with data models only, like the DIS one, needs null in the component places to
// keep the order.
const ModelClass kModelTable[] = {{kDynamicModel, kDynamicComponents, nullptr, newMotion},
                                  {kOthersModel},
                                  {kSensorsModel},
                                  {kStateModel, kStateComponents, kStateDataModels, newExport, newStatus},
                                  {kWeaponsModel},
                                  {kDisModel, nullptr, kDisDataModels, nullptr, newState},
                                  {}};

}  // namespace

const ClassEntry* modelClasses() { return kModels; }
Ov_Model* newModel(int classId) { return newTableModel(kModelTable, classId); }

Ov_DataModel* newDataModel(int classId)
{
    // Has to agree with newStatus() and newState(), which make the same classes for the model
    // table.
    switch (classId) {
    case kEntityStateClass: return new EntityState;
    case kPtfStatusClass: return newResetStatus();
    default: return nullptr;
    }
}
