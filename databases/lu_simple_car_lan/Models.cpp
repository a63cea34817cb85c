#include "Models.h"

#include "luEntProxy.h"
#include "simobjects/CarDyn.h"
#include "simobjects/Export.h"
#include "simobjects/HeloDyn.h"
#include "simobjects/LandDyn.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/PtfStatus.h"

namespace {

const ClassEntry kNone[] = {{0, 0, ""}};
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
const ClassEntry kStateDataModels[] = {{1, kPtfStatusClass, "PtfStatus"}, {0, 0, ""}};

PtfStatus* newStatus()
{
    auto* s = new PtfStatus;
    s->reset();
    return s;
}

}  // namespace

Dynamic_Mdl::Dynamic_Mdl() : DbModel(kDynamicModel, kDynamicComponents, kNone) {}
Ov_Component* Dynamic_Mdl::newComponent(int id)
{
    switch (id) {
    case kCarDynClass: return new CarDyn(id);
    case kHeloDynClass: return new HeloDyn(id);
    case kLandDynClass: return new LandDyn(id);
    case kLinearDynClass: return new LinearDyn(id);
    default: return nullptr;
    }
}

Others_Mdl::Others_Mdl() : DbModel(kOthersModel, kOthersComponents, kNone) {}
Ov_Component* Others_Mdl::newComponent(int id)
{
    if (id != kLanProxyClass)
        return nullptr;
    auto* p = new luEntProxy(id);
    p->traceLine = luEntProxy::TraceLine::withTime;
    return p;
}

State_Mdl::State_Mdl() : DbModel(kStateModel, kStateComponents, kStateDataModels) {}
Ov_Component* State_Mdl::newComponent(int id) { return id == kExportClass ? new Export(id) : nullptr; }
Ov_DataModel* State_Mdl::newDataModel(int id) { return id == kPtfStatusClass ? newStatus() : nullptr; }

Sensors_Mdl::Sensors_Mdl() : DbModel(kSensorsModel, kNone, kNone) {}
Weapons_Mdl::Weapons_Mdl() : DbModel(kWeaponsModel, kNone, kNone) {}

const ClassEntry* modelClasses() { return kModels; }

Ov_Model* newModel(int classId)
{
    switch (classId) {
    case kDynamicModel: return new Dynamic_Mdl;
    case kOthersModel: return new Others_Mdl;
    case kSensorsModel: return new Sensors_Mdl;
    case kStateModel: return new State_Mdl;
    case kWeaponsModel: return new Weapons_Mdl;
    default: return nullptr;
    }
}

Ov_DataModel* newDataModel(int classId) { return classId == kPtfStatusClass ? newStatus() : nullptr; }
