#pragma once
// The database root as the entity and plan records use it: the entity
// catalogue, the two icon catalogues and the routines of the user classes.
// Interim form: only those look-ups; the database root replaces it.
#include "foundation/Array.h"
#include "foundation/CatalogList.h"

class EntRep;
class ClassList;
class RoutineRep;
class ScnRep;

class Database {
public:
    Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    virtual ~Database();

    EntRep* findCatalogEntity(const char* name) const;
    EntRep* findCatalogEntityById(int id) const;
    // The icon catalogue of a symbol kind: the first for 4, the second for 5, else null.
    CatalogList* iconCatalog(int symbolKind);
    // The routine of that id in the user classes (ClassList::findById), else null.
    RoutineRep* findRoutine(int id) const;
    ScnRep* firstScenario() const { return scenarios.count ? scenarios.items[0] : nullptr; }

    KArray<EntRep> catalog;          // not owned here
    CatalogList icons1;
    CatalogList icons2;
    ClassList* classes = nullptr;       // not owned here
    KArray<ScnRep> scenarios;           // not owned here
};

// The database root of the running controller, or null when there is none.
Database* getDatabase();
// Installs the accessor that getDatabase asks (null: no root); answers the former one.
using DatabaseAccessor = Database* (*)();
DatabaseAccessor setDatabaseAccessor(DatabaseAccessor accessor);
