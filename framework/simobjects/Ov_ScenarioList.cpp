/*
 * Builds the list of run-time scenarios and passes calls on to them. build drops the earlier
 * scenarios, makes a new one for each table row through the factory, ties it to its database
 * definition and adds it. The other methods walk the list in index order, either to look one up or
 * to hand a call to each scenario. saveAll and loadAll match entries to the stream by position
 * alone, so both need a list of the same scenarios in the same order.
 */
#include "simobjects/Ov_ScenarioList.h"

#include <cstring>

#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/ViewerKinds.h"
#include "environment/EnvironmentSections.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

// The viewers' lists of removed entities know entities only by declaration.
int runTimeEntityId(const Ov_Entity* entity) { return entity ? entity->id : -1; }

}  // namespace

Ov_Scenario* Ov_ScenarioList::build(Database* db, const char* wanted, const ScenarioClass* table, Factory make)
{
    setViewerEntityIdReader(runTimeEntityId);
    // The old list goes before the arguments are checked, so a null or empty table, or a null
    // factory, still drops the earlier scenarios.
    if (count)
        reset(1);
    if (!table || !table[0].valid || !make)
        return nullptr;
    Ov_Scenario* result = nullptr;
    ControllerLink* c = runContext().controller;
    for (const ScenarioClass* r = table; r->valid; ++r) {
        Ov_Scenario* s = make(r->classId);
        // A class the factory makes nothing for is left out, so list positions can differ from
        // table rows.
        if (!s)
            continue;
        s->definition = db ? db->findScenario(r->name) : nullptr;
        s->scenario = s;
        // Without a database or a definition of that name, the scenario still joins the list, with
        // these parts unbound.
        if (ScnRep* def = s->definition) {
            s->features.bind(def->features.get());
            s->mesh.bind(scenarioMeshes(def));
            s->winds.bind(scenarioWinds(def));
            s->roads.bind(scenarioRoads(def));
            s->terrain.bind(def->terrain);
        }
        s->navigation.bind(db ? db->navigation.get() : nullptr);
        add(s, 1);
        // Comes after the binding and add, so the callback gets a scenario that is already set up.
        if (c && c->hasEventCallback())
            c->eventCallback("_NewScn", s);
        // The loop goes on after a match because the remaining rows must still be built. Of two
        // equal names the later is returned, while find gives the first.
        if (wanted && std::strcmp(s->name(), wanted) == 0)
            result = s;
    }
    return result;
}

Ov_Scenario* Ov_ScenarioList::find(const char* wanted) const
{
    if (!wanted)
        return nullptr;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(items[i]->name(), wanted) == 0)
            return items[i];
    return nullptr;
}

Ov_Scenario* Ov_ScenarioList::findById(int wanted) const
{
    for (int i = 0; i < count; ++i)
        if (items[i]->id == wanted)
            return items[i];
    return nullptr;
}

void Ov_ScenarioList::bindAll()
{
    for (int i = 0; i < count; ++i)
        items[i]->bind();
}

void Ov_ScenarioList::deactivateAll()
{
    for (int i = 0; i < count; ++i)
        items[i]->deactivate(2);
}

void Ov_ScenarioList::resetAll()
{
    for (int i = 0; i < count; ++i)
        items[i]->reset();
}

void Ov_ScenarioList::saveAll(SnapshotStream& s)
{
    for (int i = 0; i < count; ++i)
        items[i]->save(s);
}

void Ov_ScenarioList::loadAll(SnapshotStream& s)
{
    for (int i = 0; i < count; ++i)
        items[i]->load(s);
}

void Ov_ScenarioList::relinkAll()
{
    for (int i = 0; i < count; ++i)
        items[i]->relink();
}
