#pragma once
// The model class shape of the demo databases' generated code: two class tables and
// the two factories over them, a model of a row of a database's model table, and the
// platform status its state models make.
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Model.h"

class PtfStatus;

class DbModel : public Ov_Model {
public:
    DbModel(int classId, const ClassEntry* components, const ClassEntry* dataModels)
        : Ov_Model(classId), components_(components), dataModels_(dataModels)
    {}
    // The generated model classes pass the codes on as every model does: their parts'
    // codes hold for all of them.
    void notify(int code, Ov_Value* value) final { Ov_Model::notify(code, value); }
    NoticeCodes noticeCodes() const final { return NoticeCodes::sealed(partsHeard()); }
    const ClassEntry* componentClasses() override { return components_; }
    const ClassEntry* dataModelClasses() override { return dataModels_; }
    const ClassEntry* simulinkClasses() override;
    const ClassEntry* glStudioClasses() override;

private:
    const ClassEntry* components_;
    const ClassEntry* dataModels_;
};

// One model class of a database's table: its code, its part tables and the factories of
// its parts (null: none of that kind).
struct ModelClass {
    int code = 0;  // 0 ends a table
    const ClassEntry* components = nullptr;
    const ClassEntry* dataModels = nullptr;
    Ov_Component* (*newComponent)(int id) = nullptr;
    Ov_DataModel* (*newDataModel)(int id) = nullptr;
};

// A model of its class's row; an empty part table where the row names none.
class TableModel : public DbModel {
public:
    explicit TableModel(const ModelClass& row);
    Ov_Component* newComponent(int id) override;
    Ov_DataModel* newDataModel(int id) override;

private:
    const ModelClass& row_;
};

// The model of the table's row of that code, null for a code it lacks.
Ov_Model* newTableModel(const ModelClass* table, int classId);

// A platform status reset to its defaults.
PtfStatus* newResetStatus();
