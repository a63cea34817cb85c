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
    const ClassEntry* componentClasses() override { return components_; }
    const ClassEntry* dataModelClasses() override { return dataModels_; }
    const ClassEntry* simulinkClasses() override;
    const ClassEntry* glStudioClasses() override;

private:
    const ClassEntry* components_;
    const ClassEntry* dataModels_;
};
