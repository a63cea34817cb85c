#pragma once
// The model class shape of the demo databases' generated code: two class tables and
// the two factories over them.
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Model.h"

class DbModel : public Ov_Model {
public:
    DbModel(int classId, const ClassEntry* components, const ClassEntry* dataModels)
        : Ov_Model(classId), components_(components), dataModels_(dataModels)
    {}
    // The generated model classes pass the codes on as every model does: their parts'
    // codes hold for all of them.
    void notify(int code, Ov_Value* value) final { Ov_Model::notify(code, value); }
    NoticeCodes noticeCodes() const final { return NoticeCodes::sealedBits(partsHear()); }
    const ClassEntry* componentClasses() override { return components_; }
    const ClassEntry* dataModelClasses() override { return dataModels_; }
    const ClassEntry* simulinkClasses() override;
    const ClassEntry* glStudioClasses() override;

private:
    const ClassEntry* components_;
    const ClassEntry* dataModels_;
};
