#pragma once
// The generated model classes of the test database: Dynamic_Mdl with the motion
// models (63 LinearDyn, 64 NoDyn, 66 WingDyn) and State_Mdl with the exporter (77)
// and the platform status (data model 78); the model class table and factory that
// the controller's run context hands to the model manager; and the motion model
// and status that the entity class finds among its models.
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Model.h"

class BasicDyn;
class Ov_ModelMgr;
class PtfStatus;

inline constexpr int kDynamicModel = 1;
inline constexpr int kStateModel = 2;

class Dynamic_Mdl : public Ov_Model {
public:
    explicit Dynamic_Mdl(int code) : Ov_Model(code) {}
    const ClassEntry* componentClasses() override;
    Ov_Component* newComponent(int code) override;
};

class State_Mdl : public Ov_Model {
public:
    explicit State_Mdl(int code) : Ov_Model(code) {}
    const ClassEntry* componentClasses() override;
    const ClassEntry* dataModelClasses() override;
    Ov_Component* newComponent(int code) override;
    Ov_DataModel* newDataModel(int code) override;
};

const ClassEntry* demoModelClasses();
// Null for a code without class.
Ov_Model* demoNewModel(int code);
// Puts the table and the factory into the run context.
void installDemoModels();

// The first motion model (63, 64, 66), respectively platform status (78), among the
// models; null when there is none.
BasicDyn* findMotionModel(const Ov_ModelMgr& models);
PtfStatus* findPlatformStatus(const Ov_ModelMgr& models);
