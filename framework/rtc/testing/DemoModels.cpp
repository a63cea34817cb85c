/*
 * Supplies the model side of the test database: class tables that list codes with names, and
 * factories that turn a code into an object. The tables and the factories are separate, so a code
 * added to one needs its counterpart in the other. The lookups at the end go the other way and
 * search an entity's live models by type, without caching a result.
 */
#include "DemoModels.h"

#include "RtDemoClasses.h"

#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/NoDyn.h"
#include "simobjects/Ov_ModelMgr.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"
#include "simobjects/WingDyn.h"

namespace {

// A row of zeros with an empty name ends each table.
const ClassEntry kModels[] = {{1, kDynamicModel, "Dynamic_Mdl"}, {1, kStateModel, "State_Mdl"}, {0, 0, ""}};
const ClassEntry kDynamicComponents[] = {{1, 63, "LinearDyn"}, {1, 64, "NoDyn"}, {1, 66, "WingDyn"}, {0, 0, ""}};
const ClassEntry kStateComponents[] = {{1, 77, "Export"}, {0, 0, ""}};
const ClassEntry kStateDataModels[] = {{1, 78, "PtfStatus"}, {0, 0, ""}};

}  // namespace

const ClassEntry* Dynamic_Mdl::componentClasses() { return kDynamicComponents; }

// Every code in kDynamicComponents has its case here; another code, such as 65, yields null, so
// callers must check the result.
Ov_Component* Dynamic_Mdl::newComponent(int code)
{
    switch (code) {
    case 63: return new LinearDyn(code);
    case 64: return new NoDyn(code);
    case 66: return new WingDyn(code);
    default: return nullptr;
    }
}

const ClassEntry* State_Mdl::componentClasses() { return kStateComponents; }
const ClassEntry* State_Mdl::dataModelClasses() { return kStateDataModels; }
Ov_Component* State_Mdl::newComponent(int code) { return code == 77 ? new Export(code) : nullptr; }
Ov_DataModel* State_Mdl::newDataModel(int code) { return code == 78 ? new PtfStatus : nullptr; }

const ClassEntry* demoModelClasses() { return kModels; }

Ov_Model* demoNewModel(int code)
{
    if (code == kDynamicModel)
        return new Dynamic_Mdl(code);
    if (code == kStateModel)
        return new State_Mdl(code);
    return nullptr;
}

void installDemoModels()
{
    // Table and factory are set together because the codes of one are meant for the other.
    runContext().modelClasses = kModels;
    runContext().newModel = demoNewModel;
}

BasicDyn* findMotionModel(const Ov_ModelMgr& models)
{
    for (int i = 0; i < models.models.count; ++i) {
        const Ov_ComponentList& parts = models.models.items[i]->components;
        // dynamic_cast picks the part by its real type rather than its code, so any class derived
        // from BasicDyn counts. The first hit in list order wins, model by model.
        for (int k = 0; k < parts.all.count; ++k)
            if (auto* d = dynamic_cast<BasicDyn*>(parts.all.items[k]))
                return d;
    }
    return nullptr;
}

PtfStatus* findPlatformStatus(const Ov_ModelMgr& models)
{
    for (int i = 0; i < models.models.count; ++i) {
        const Ov_DataModelList& parts = models.models.items[i]->dataModels;
        // Same walk as findMotionModel, but over the data models, where State_Mdl's factory puts
        // code 78.
        for (int k = 0; k < parts.all.count; ++k)
            if (auto* s = dynamic_cast<PtfStatus*>(parts.all.items[k]))
                return s;
    }
    return nullptr;
}

// The motion model and status as the entity's models hold them, so that a model
// made or deleted later is never missed nor left dangling.
BasicDyn* DemoEntity::getDyn() { return findMotionModel(models); }
PtfStatus* DemoEntity::getStatus() { return findPlatformStatus(models); }
