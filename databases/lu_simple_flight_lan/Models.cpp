#include "Models.h"

#include "luEntProxy.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/WingDyn.h"

namespace {

const ClassEntry kNone[] = {{0, 0, ""}};
const ClassEntry kModels[] = {{1, kDynamicModel, "Dynamic_Mdl"}, {1, kOthersModel, "Others_Mdl"},
                              {1, kSensorsModel, "Sensors_Mdl"}, {1, kStateModel, "State_Mdl"},
                              {1, kWeaponsModel, "Weapons_Mdl"}, {0, 0, ""}};
const ClassEntry kDynamicComponents[] = {{1, kLinearDyn, "LinearDyn"}, {1, kWingDyn, "WingDyn"}, {0, 0, ""}};
const ClassEntry kOthersComponents[] = {{1, kLanProxy, "luEntProxy"}, {0, 0, ""}};
const ClassEntry kStateComponents[] = {{1, kExport, "Export"}, {0, 0, ""}};
const ClassEntry kStateDataModels[] = {{1, kPtfStatus, "PtfStatus"}, {0, 0, ""}};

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
    case kLinearDyn: return new LinearDyn(id);
    case kWingDyn: return new WingDyn(id);
    default: return nullptr;
    }
}

Others_Mdl::Others_Mdl() : DbModel(kOthersModel, kOthersComponents, kNone) {}
Ov_Component* Others_Mdl::newComponent(int id)
{
    if (id != kLanProxy)
        return nullptr;
    // This build's proxies also choose the coordinates of the positions they send.
    auto* p = new luEntProxy(id, true);
    p->lastPosition = WCoord();
    return p;
}

State_Mdl::State_Mdl() : DbModel(kStateModel, kStateComponents, kStateDataModels) {}
Ov_Component* State_Mdl::newComponent(int id) { return id == kExport ? new Export(id) : nullptr; }
Ov_DataModel* State_Mdl::newDataModel(int id) { return id == kPtfStatus ? newStatus() : nullptr; }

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

Ov_DataModel* newDataModel(int classId) { return classId == kPtfStatus ? newStatus() : nullptr; }
