/*
 * Fills in the definition side of a database: model parts, entity routines, a logic with its
 * action and tasks, graphs and client sockets. Where a helper makes a record, it adds it to the
 * owning list first and then writes the caller's id on the result. Logics, graphs and sockets are
 * passed over when the database has no section to hold them.
 */
#include "common/DemoParts.h"

#include <cstring>

#include "dbmodel/ClassList.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/RoutineList.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/UsrInterface.h"
#include "logicdefs/ActnRep.h"
#include "logicdefs/GraphList.h"
#include "logicdefs/GraphSection.h"
#include "logicdefs/LogicSection.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/TaskRep.h"
#include "network/NetworkSection.h"
#include "network/SocketRep.h"

DModRep* addModelPart(ModelRep* model, const char* name, int id, bool component)
{
    DModRep* part = component ? new CompRep(0, 0, name) : new DModRep(0, 0, name);
    part->Root::setName(name);
    // The cast succeeds just for a part made as a component, so a data model skips the rate
    // settings.
    if (auto* c = dynamic_cast<CompRep*>(part)) {
        c->rate = 1;
        c->componentFlag = 0;
        c->randomPhase = 0;
    }
    auto* added = static_cast<DModRep*>(model->addRecord(part));
    added->id = id;
    return added;
}

void addMotionBaseGroups(DModRep* part)
{
    struct Motion {
        const char* name;
        std::initializer_list<const char*> bases;  // in the order the model reads them
    };
    static const Motion kMotions[] = {
        {"LinearDyn", {"BasicDyn"}},
        {"NoDyn", {"BasicDyn"}},
        {"WingDyn", {"BasicDyn", "LinearDyn"}},
        {"HeloDyn", {"BasicDyn", "LinearDyn"}},
        {"LandDyn", {"BasicDyn", "LinearDyn"}},
        {"CarDyn", {"BasicDyn", "LinearDyn", "LandDyn"}},
    };
    if (!part || !part->userData)
        return;
    // A part named "CarDyn" gets BasicDyn, LinearDyn and LandDyn in that order, less the groups it
    // already has; a name outside the list gets none. Existing groups are left alone, so a second
    // call adds nothing.
    for (const Motion& m : kMotions)
        if (std::strcmp(part->name, m.name) == 0)
            for (const char* base : m.bases)
                if (!part->userData->getGroup(base))
                    part->userData->addGroup(new CInterface(base));
}

void attachParts(const std::vector<DModRep*>& parts, EntRep* e, std::initializer_list<const char*> names)
{
    // The names form the outer loop so that the links follow their order and not that of the
    // parts. A name that matches no part is passed over silently, and parts sharing a name are all
    // linked.
    for (const char* name : names)
        for (DModRep* part : parts)
            if (std::strcmp(part->name, name) == 0)
                e->addModel(part, 0, 0);
}

void addEntityRoutines(Database& db, std::initializer_list<RoutineClass> routines)
{
    // The first item of this scope is read next, so an empty scope must get its defaults before
    // that.
    if (db.classes.scopes[2].count == 0)
        db.classes.createDefaults();
    ClassDef* entityClass = db.classes.scopes[2].items[0];
    if (!entityClass->routines)
        entityClass->routines = new RoutineList(entityClass, entityClass->name);
    for (const RoutineClass& r : routines)
        if (RoutineRep* rep = entityClass->routines->addRoutine(r.name))
            rep->id = r.id;
}

namespace {

// The node's entry point, which fires on the logic's first cycle.
void setEntryPoint(SimpleObj* node, int id)
{
    if (id == 0)
        return;
    if (BaseObj* entry = node->createPoint(2))
        entry->id = id;
}

}  // namespace

LogkRep* addLogicDef(Database& db, const char* name, int id, const char* actionName, int actionId,
                     std::initializer_list<LogicTask> tasks, int actionEntry)
{
    auto* section = dynamic_cast<LogicSection*>(db.logics.get());
    if (!section)
        return nullptr;
    LogkRep* lgk = section->list.add(new LogkRep(name));
    lgk->id = id;
    if (auto* act = static_cast<ActnRep*>(lgk->newObject(6, 100, 0, actionName))) {
        act->id = actionId;
        setEntryPoint(act, actionEntry);
    }
    int x = 100;
    for (const LogicTask& t : tasks) {
        // x grows before it is used, so the tasks are placed at 200, 300, 400 and so on, clear of
        // the action at 100.
        if (auto* task = static_cast<TaskRep*>(lgk->newObject(5, x += 100, 100, t.name))) {
            task->id = t.id;
            task->rate.setRate(t.rate);
            setEntryPoint(task, t.entry);
        }
    }
    return lgk;
}

void addGraphDefs(Database& db, std::initializer_list<RoutineClass> graphs)
{
    auto* section = dynamic_cast<GraphSection*>(db.graphs.get());
    if (!section)
        return;
    for (const RoutineClass& g : graphs)
        if (GraphRep* made = section->list.add(new GraphRep(g.name)))
            made->id = g.id;
}

void addClientSockets(Database& db, std::initializer_list<ClientSocket> sockets)
{
    Networks* net = databaseNetworks(&db);
    if (!net)
        return;
    std::vector<SocketRep*> made;
    for (const ClientSocket& s : sockets) {
        SocketRep* d = net->socketList.addNew(0, 0, s.name);
        d->transport = 1;  // UDP
        d->role = 0;       // client
        d->port = static_cast<int16_t>(s.port);
        d->setAddress("127.0.0.1");
        made.push_back(d);
    }
    // The caller's ids are written after assignIds so that they are the ones that stand. Both
    // loops walk the sockets in the same order, which is what pairs each record in made with its
    // id.
    net->assignIds();
    std::size_t i = 0;
    for (const ClientSocket& s : sockets)
        made[i++]->id = s.id;
}
