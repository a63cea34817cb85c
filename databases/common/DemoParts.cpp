#include "common/DemoParts.h"

#include <cstring>

#include "dbmodel/ClassList.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/RoutineList.h"
#include "dbmodel/RoutineRep.h"

DModRep* addModelPart(ModelRep* model, const char* name, int id, bool component)
{
    DModRep* part = component ? new CompRep(0, 0, name) : new DModRep(0, 0, name);
    part->Root::setName(name);
    if (auto* c = dynamic_cast<CompRep*>(part)) {
        c->rate = 1;
        c->componentFlag = 0;
        c->randomPhase = 0;
    }
    auto* added = static_cast<DModRep*>(model->addRecord(part));
    added->id = id;
    return added;
}

void attachParts(const std::vector<DModRep*>& parts, EntRep* e, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        for (DModRep* part : parts)
            if (std::strcmp(part->name, name) == 0)
                e->addModel(part, 0, 0);
}

void addEntityRoutines(Database& db, std::initializer_list<RoutineClass> routines)
{
    if (db.classes.scopes[2].count == 0)
        db.classes.createDefaults();
    ClassDef* entityClass = db.classes.scopes[2].items[0];
    if (!entityClass->routines)
        entityClass->routines = new RoutineList(entityClass, entityClass->name);
    for (const RoutineClass& r : routines)
        if (RoutineRep* rep = entityClass->routines->addRoutine(r.name))
            rep->id = r.id;
}
