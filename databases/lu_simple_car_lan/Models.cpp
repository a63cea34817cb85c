/*
 * Turns the database's class ids into model, component and data model objects. The model table
 * joins each model id to the lists of its parts and to the functions that create them, and
 * newModel looks a class up there. An id listed for a part must also be handled by its maker,
 * since the makers answer null for ids they don't know.
 */
#include "Models.h"

#include "luEntProxy.h"
#include "simobjects/CarDyn.h"
#include "simobjects/Export.h"
#include "simobjects/HeloDyn.h"
#include "simobjects/LandDyn.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/PtfStatus.h"

namespace {

const ClassEntry kModels[] = {{1, kDynamicModel, "Dynamic_Mdl"}, {1, kOthersModel, "Others_Mdl"},
                              {1, kSensorsModel, "Sensors_Mdl"}, {1, kStateModel, "State_Mdl"},
                              {1, kWeaponsModel, "Weapons_Mdl"}, {0, 0, ""}};
const ClassEntry kDynamicComponents[] = {{1, kCarDynClass, "CarDyn"},
                                         {1, kHeloDynClass, "HeloDyn"},
                                         {1, kLandDynClass, "LandDyn"},
                                         {1, kLinearDynClass, "LinearDyn"},
                                         {0, 0, ""}};
const ClassEntry kOthersComponents[] = {{1, kLanProxyClass, "luEntProxy"}, {0, 0, ""}};
const ClassEntry kStateComponents[] = {{1, kExportClass, "Export"}, {0, 0, ""}};
// PtfStatus is listed apart from the components because newDataModel creates it, not newExport.
const ClassEntry kStateDataModels[] = {{1, kPtfStatusClass, "PtfStatus"}, {0, 0, ""}};

Ov_Component* newMotion(int id)
{
    switch (id) {
    case kCarDynClass: return new CarDyn(id);
    case kHeloDynClass: return new HeloDyn(id);
    case kLandDynClass: return new LandDyn(id);
    case kLinearDynClass: return new LinearDyn(id);
    default: return nullptr;
    }
}

Ov_Component* newProxy(int id)
{
    if (id != kLanProxyClass)
        return nullptr;
    // The trace style is set here, so each proxy made through the table has it from the start.
    auto* p = new luEntProxy(id);
    p->traceLine = luEntProxy::TraceLine::withTime;
    return p;
}

Ov_Component* newExport(int id) { return id == kExportClass ? new Export(id) : nullptr; }

// A row names the model, its components, its data models and then their two makers; the sensor and
// weapon models have no parts and give only their id. The empty row closes the table.
const ModelClass kModelTable[] = {{kDynamicModel, kDynamicComponents, nullptr, newMotion},
                                  {kOthersModel, kOthersComponents, nullptr, newProxy},
                                  {kSensorsModel},
                                  {kStateModel, kStateComponents, kStateDataModels, newExport, newDataModel},
                                  {kWeaponsModel},
                                  {}};

}  // namespace

const ClassEntry* modelClasses() { return kModels; }
Ov_Model* newModel(int classId) { return newTableModel(kModelTable, classId); }
Ov_DataModel* newDataModel(int classId) { return classId == kPtfStatusClass ? newResetStatus() : nullptr; }
