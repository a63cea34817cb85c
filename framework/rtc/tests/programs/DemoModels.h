#pragma once
// The generated model classes of the test database: Dynamic_Mdl with the motion
// models (63 LinearDyn, 64 NoDyn, 66 WingDyn) and State_Mdl with the exporter (77)
// and the platform status (data model 78); the model class table and factory that
// the controller's run context hands to the model manager; and the generated entity
// class, which caches its motion model and status on enter.
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Model.h"

class Ov_ModelMgr;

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

class DemoEntity : public Ov_Entity {
 public:
  using Ov_Entity::Ov_Entity;
  BasicDyn* getDyn() override { return dyn; }
  PtfStatus* getStatus() override { return status; }
  // The first motion model (63, 64, 66) and platform status (78) among the models.
  void cacheParts(const Ov_ModelMgr& models);

  BasicDyn* dyn = nullptr;       // not owned
  PtfStatus* status = nullptr;   // not owned
};
