/*
 * Turns class ids into model objects. The ClassEntry tables give ids and names, the small maker
 * functions create the part for an id, and kModelTable joins both for each model. newModel passes
 * that table to newTableModel, which builds the model asked for.
 */
#include "Models.h"

#include "features/MotionFollow.h"
#include "luEntProxy.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/WingDyn.h"

namespace {

// A row of zeros ends each of these tables. A new part needs its row here and a case in the maker
// of its model.
const ClassEntry kModels[] = {{1, kDynamicModel, "Dynamic_Mdl"}, {1, kOthersModel, "Others_Mdl"},
                              {1, kSensorsModel, "Sensors_Mdl"}, {1, kStateModel, "State_Mdl"},
                              {1, kWeaponsModel, "Weapons_Mdl"}, {0, 0, ""}};
const ClassEntry kDynamicComponents[] = {{1, kLinearDyn, "LinearDyn"}, {1, kWingDyn, "WingDyn"}, {0, 0, ""}};
const ClassEntry kOthersComponents[] = {{1, kLanProxy, "luEntProxy"}, {1, kMotionFollow, "MotionFollow"}, {0, 0, ""}};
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

Ov_Component* newOther(int id)
{
    switch (id) {
    case kLanProxy: {
        auto* p = new luEntProxy(id);
        // A new proxy starts with a default position as the last one recorded.
        p->lastPosition = WCoord();
        return p;
    }
    case kMotionFollow: return new MotionFollow(id);
    default: return nullptr;
    }
}

Ov_Component* newExport(int id) { return id == kExport ? new Export(id) : nullptr; }

// The sensor and weapon rows give just an id, so their tables and makers stay null. The empty row
// ends the table.
const ModelClass kModelTable[] = {{kDynamicModel, kDynamicComponents, nullptr, newMotion},
                                  {kOthersModel, kOthersComponents, nullptr, newOther},
                                  {kSensorsModel},
                                  {kStateModel, kStateComponents, kStateDataModels, newExport, newDataModel},
                                  {kWeaponsModel},
                                  {}};

}  // namespace

const ClassEntry* modelClasses() { return kModels; }
Ov_Model* newModel(int classId) { return newTableModel(kModelTable, classId); }
Ov_DataModel* newDataModel(int classId) { return classId == kPtfStatus ? newResetStatus() : nullptr; }
