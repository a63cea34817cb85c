/*
 * Creates logics by name, keeps them in one list and relays lookups, events, facts, cycles and
 * state changes to them. A logic is listed only once it has a definition, its links to scenario
 * and entity, and, if the definition is enabled, its nodes. It starts disabled, and a disabled
 * logic ignores events and facts until its flag is cleared.
 */
#include "engines/Ov_LogicList.h"

#include <cstring>

#include "dbmodel/UsrInterface.h"
#include "engines/EngineListSteps.h"
#include "logicdefs/LogkList.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

using enginelist::eachEnabled;

Ov_Logic* Ov_LogicList::attach(const char* name, LogkList* definitions, Ov_Scenario* scenario, Ov_Entity* entity)
{
    const RunContext& rc = runContext();
    const ClassEntry* entry = findLastClass(rc.logicClasses, name);
    // An unknown class name reaches the factory as -1; without a factory the result is null as
    // well.
    Ov_Logic* logic = rc.newLogic ? rc.newLogic(entry ? entry->code : -1) : nullptr;
    if (!logic)
        return nullptr;
    // An entry of another type than LogkRep counts as no definition.
    auto* def = definitions && name ? dynamic_cast<LogkRep*>(definitions->find(name)) : nullptr;
    // A logic without definition could not be activated, ended or traced: it is refused
    // as a logic without class is.
    if (!def) {
        // Deleting a logic that is already listed would leave a dangling pointer in the list.
        if (!logics.contains(logic))
            delete logic;
        return nullptr;
    }
    logic->definition = def;
    logic->logic = logic;
    logic->entity = entity;
    logic->scenario = scenario;
    logic->setScenario(scenario);
    logic->setEntity(entity);
    // A disabled definition still gives a listed logic, only without nodes built or bound.
    if (!def->disabled) {
        logic->buildNodes();
        logic->bind();
    }
    // It waits for its behaviour to activate it.
    logic->disabled = 1;
    // On a failed add nobody else holds the logic, so it is deleted here.
    if (!logics.contains(logic) && !logics.add(logic)) {
        delete logic;
        return nullptr;
    }
    return logic;
}

EngineScope* Ov_LogicList::attachNamed(const char* name, Ov_Scenario* scenario, Ov_Entity* entity)
{
    return attach(name, runContext().logicDefinitions, scenario, entity);
}

// The type test is what makes the static_cast valid.
int Ov_LogicList::add(EngineScope* engine)
{
    if (!engine || engine->type != kTypeLogic)
        return 0;
    return logics.add(static_cast<Ov_Logic*>(engine), 1);
}

// Without a label the first logic of that name wins; with one, the search goes on past namesakes
// whose description differs. A null name finds nothing.
Ov_Logic* Ov_LogicList::find(const char* name, const char* label) const
{
    for (int i = 0; name && i < logics.count; ++i) {
        Ov_Logic* l = logics.items[i];
        if (!l->definition || !l->definition->name || std::strcmp(l->definition->name, name) != 0)
            continue;
        if (!label || l->definition->sameDescription(label))
            return l;
    }
    return nullptr;
}

// Logics come before nodes: if the second logic and a node of the first both have id 7, the logic
// is returned.
Ov_Base* Ov_LogicList::findNodeById(int wanted) const
{
    for (int i = 0; i < logics.count; ++i)
        if (logics.items[i]->id == wanted)
            return logics.items[i];
    for (int i = 0; i < logics.count; ++i)
        if (Ov_Base* node = logics.items[i]->findNodeById(wanted))
            return node;
    return nullptr;
}

void Ov_LogicList::dispatchEvent(Ov_Event* event, int mode)
{
    eachEnabled(logics, [&](Ov_Logic& l) { l.dispatchEvent(event, mode, nullptr); });
}

// In mode 3 each logic reached asserts the fact in its own store before offering it to its waiting
// nodes.
void Ov_LogicList::dispatchFact(Ov_Fact* fact, int mode)
{
    eachEnabled(logics, [&](Ov_Logic& l) { l.dispatchFact(fact, mode, nullptr); });
}

void Ov_LogicList::setUserData(UsrInterface* ui) { enginelist::setUserData(logics, ui); }

// The result is 0 even when a logic aborts, so callers can't detect that here.
int Ov_LogicList::cycle(int cycleNumber)
{
    enginelist::cycle(logics, cycleNumber);
    return 0;
}

void Ov_LogicList::startAll()
{
    eachEnabled(logics, [&](Ov_Logic& l) { l.start(); });
}

void Ov_LogicList::pauseAll()
{
    eachEnabled(logics, [&](Ov_Logic& l) { l.pause(); });
}

void Ov_LogicList::resumeAll()
{
    eachEnabled(logics, [&](Ov_Logic& l) { l.resume(); });
}

void Ov_LogicList::stopAll()
{
    eachEnabled(logics, [&](Ov_Logic& l) { l.stop(); });
}

void Ov_LogicList::resetAll()
{
    eachEnabled(logics, [&](Ov_Logic& l) { l.resetAll(); });
}

// All logics reached get the same value pointer, so a change made by one is seen by the next.
void Ov_LogicList::notifyAll(int code, Ov_Value* value)
{
    eachEnabled(logics, [&](Ov_Logic& l) { l.notifyAll(code, value); });
}

void Ov_LogicList::endAll(int code) { enginelist::endAll(logics, code); }
