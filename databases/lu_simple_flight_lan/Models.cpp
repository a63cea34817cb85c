/*
 * Makes the database's models and their parts. A model's class code picks a row of kModelTable,
 * and that row holds the lists of its parts and the functions that create them by code. The lists
 * and the functions name the same codes separately, so a new part has to be entered in both.
 */
#include "Models.h"

#include "luEntProxy.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/WingDyn.h"

namespace {

const ClassEntry kModels[] = {{1, kDynamicModel, "Dynamic_Mdl"}, {1, kOthersModel, "Others_Mdl"},
                              {1, kSensorsModel, "Sensors_Mdl"}, {1, kStateModel, "State_Mdl"},
                              {1, kWeaponsModel, "Weapons_Mdl"}, {0, 0, ""}};
const ClassEntry kDynamicComponents[] = {{1, kLinearDyn, "LinearDyn"}, {1, kWingDyn, "WingDyn"}, {0, 0, ""}};
const ClassEntry kOthersComponents[] = {{1, kLanProxy, "luEntProxy"}, {0, 0, ""}};
const ClassEntry kStateComponents[] = {{1, kExport, "Export"}, {0, 0, ""}};
const ClassEntry kStateDataModels[] = {{1, kPtfStatus, "PtfStatus"}, {0, 0, ""}};

Ov_Component* newMotion(int id)
{
    switch (id) {
    case kLinearDyn: return new LinearDyn(id);
    case kWingDyn: return new WingDyn(id);
    default: return nullptr;
    }
}

Ov_Component* newProxy(int id)
{
    if (id != kLanProxy)
        return nullptr;
    // This build's proxies also choose the coordinates of the positions they send.
    auto* p = new luEntProxy(id, true);
    p->lastPosition = WCoord();
    return p;
}

Ov_Component* newExport(int id) { return id == kExport ? new Export(id) : nullptr; }

// The row decides which codes a model can make: newMotion knows nothing of the proxy's code. Rows
// with only a code are models without parts, and the empty row closes the table.
const ModelClass kModelTable[] = {{kDynamicModel, kDynamicComponents, nullptr, newMotion},
                                  {kOthersModel, kOthersComponents, nullptr, newProxy},
                                  {kSensorsModel},
                                  {kStateModel, kStateComponents, kStateDataModels, newExport, newDataModel},
                                  {kWeaponsModel},
                                  {}};

}  // namespace

const ClassEntry* modelClasses() { return kModels; }
Ov_Model* newModel(int classId) { return newTableModel(kModelTable, classId); }
// Takes the part's code, not the model's: 2188 gives a status, while 2187 gives null because the
// exporter is a component.
Ov_DataModel* newDataModel(int classId) { return classId == kPtfStatus ? newResetStatus() : nullptr; }
