/*
 * Makes model objects from the rows of a model table: the class code picks the row, and the model
 * made keeps a reference to it and calls its factories for parts. The table must therefore outlive
 * its models.
 */
#include "common/DbModel.h"

#include "simobjects/PtfStatus.h"

namespace {

// The only row has code 0, so a table walk that stops at 0 ends at once.
const ClassEntry kNone[] = {{0, 0, ""}};

}  // namespace

const ClassEntry* DbModel::simulinkClasses() { return kNone; }
const ClassEntry* DbModel::glStudioClasses() { return kNone; }

TableModel::TableModel(const ModelClass& row)
    : DbModel(row.code, row.components ? row.components : kNone, row.dataModels ? row.dataModels : kNone), row_(row)
{}

Ov_Component* TableModel::newComponent(int id) { return row_.newComponent ? row_.newComponent(id) : nullptr; }
Ov_DataModel* TableModel::newDataModel(int id) { return row_.newDataModel ? row_.newDataModel(id) : nullptr; }

Ov_Model* newTableModel(const ModelClass* table, int classId)
{
    for (const ModelClass* row = table; row->code; ++row)
        if (row->code == classId)
            return new TableModel(*row);
    return nullptr;
}

PtfStatus* newResetStatus()
{
    auto* s = new PtfStatus;
    s->reset();
    return s;
}
