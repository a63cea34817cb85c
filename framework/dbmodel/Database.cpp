#include "dbmodel/Database.h"

#include <cstring>

#include "dbmodel/EntRep.h"
#include "dbmodel/ClassList.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/ScnRep.h"

namespace {

DatabaseAccessor gAccessor = nullptr;

EntRep* byName(const KArray<EntRep>& list, const char* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] && strcmp(list.items[i]->name, name) == 0)
            return list.items[i];
    return nullptr;
}

EntRep* byId(const KArray<EntRep>& list, int id)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] && list.items[i]->id == id)
            return list.items[i];
    return nullptr;
}

}  // namespace

Database::Database() = default;
Database::~Database() = default;
ScnRep::ScnRep() = default;
ScnRep::~ScnRep() = default;

Database* getDatabase() { return gAccessor ? gAccessor() : nullptr; }

DatabaseAccessor setDatabaseAccessor(DatabaseAccessor accessor)
{
    DatabaseAccessor former = gAccessor;
    gAccessor = accessor;
    return former;
}

EntRep* Database::findCatalogEntity(const char* name) const { return byName(catalog, name); }
EntRep* Database::findCatalogEntityById(int id) const { return byId(catalog, id); }

CatalogList* Database::iconCatalog(int symbolKind)
{
    if (symbolKind == 4)
        return &icons1;
    if (symbolKind == 5)
        return &icons2;
    return nullptr;
}

RoutineRep* Database::findRoutine(int id) const
{
    return classes ? dynamic_cast<RoutineRep*>(classes->findById(id)) : nullptr;
}

EntRep* ScnRep::findEntity(const char* name) const { return byName(entities, name); }
EntRep* ScnRep::findCatalogEntity(const char* name) const { return byName(catalog, name); }
EntRep* ScnRep::findEntityById(int id) const { return byId(entities, id); }
EntRep* ScnRep::findCatalogEntityById(int id) const { return byId(catalog, id); }
void ScnRep::copyEntityPosition(EntScnRep*) { ++positionCopies; }
