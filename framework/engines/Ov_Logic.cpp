// The logic's nodes, their lookups and control by name, and its life cycle.
#include "engines/Ov_Logic.h"

#include <cstring>

#include "dbmodel/PointRep.h"
#include "dbmodel/UsrInterface.h"
#include "logicdefs/GroupRep.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/WatchRep.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"

namespace {

// A generated table without records.
const NodeTableEntry kNoNodes[1] = {};
const PointEntry kNoPoints[1] = {};

template <class T>
Ov_Base* byRef(const Array<T>& list, int id)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->id == id)
            return list.items[i];
    return nullptr;
}

template <class T>
Ov_Base* byName(const Array<T>& list, const char* name, const char* label)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < list.count; ++i) {
        auto* def = dynamic_cast<BaseObj*>(list.items[i]->getDef());
        if (def && def->name && std::strcmp(def->name, name) == 0 && def->sameDescription(label))
            return list.items[i];
    }
    return nullptr;
}

template <class T>
int addOnce(Array<T>& list, Ov_Base* node)
{
    return list.add(static_cast<T*>(node), 1);
}

// Takes the node out of its list without destroying it; 1 when it was there.
template <class T>
int takeOut(Array<T>& list, Ov_Base* node)
{
    auto* item = static_cast<T*>(node);
    if (!list.contains(item))
        return 0;
    list.remove(item, 0);
    return 1;
}

}  // namespace

Ov_Logic* logicOf(const Ov_Base* node)
{
    return node && node->logic && node->logic->type == kTypeLogic ? static_cast<Ov_Logic*>(node->logic) : nullptr;
}

Ov_Logic::Ov_Logic(int id_) : EngineScope(id_, kTypeLogic)
{
    logic = this;
    facts.owner = this;
}

Ov_Logic::~Ov_Logic()
{
    // The wait lists hold nodes: they are emptied before the nodes go.
    emptyWaitLists();
    runningGroups.removeAll();
    tasks.clear(1);
    states.clear(1);
    actions.clear(1);
    points.clear(1);
    links.clear(1);
    groups.clear(1);
    choices.clear(1);
    splitters.clear(1);
    delays.clear(1);
    watchers.clear(1);
    synchros.clear(1);
    facts.clear();
    clocks.clear();
}

Root* Ov_Logic::getDef() { return definition; }

const char* Ov_Logic::traceBehaviourName() { return behavior ? behavior->defName() : ""; }

void Ov_Logic::clear()
{
    emptyWaitLists();
    runningGroups.removeAll();
    tasks.clear(1);
    states.clear(1);
    actions.clear(1);
    points.clear(1);
    links.clear(1);
    groups.clear(1);
    choices.clear(1);
    splitters.clear(1);
    delays.clear(1);
    watchers.clear(1);
    synchros.clear(1);
    facts.clear();
    clocks.clear();
}

// ---- generated tables: none without generated code ----

const PointEntry* Ov_Logic::pointTable() { return kNoPoints; }
const NodeTableEntry* Ov_Logic::taskTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::stateTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::actionTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::linkTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::choiceTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::splitterTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::delayTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::watcherTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::synchroTable() { return kNoNodes; }
const NodeTableEntry* Ov_Logic::groupTable() { return kNoNodes; }

// ---- nodes ----

int Ov_Logic::buildNodes() { return 1; }

int Ov_Logic::addNode(Ov_Base* node)
{
    if (!node)
        return 0;
    switch (node->type) {
    case kTypeEntryPoint:
    case kTypeExitPoint: return addOnce(points, node);
    case kTypeTask: return addOnce(tasks, node);
    case kTypeState: return addOnce(states, node);
    case kTypeAction: return addOnce(actions, node);
    case kTypeLink: return addOnce(links, node);
    case kTypeGroup: return addOnce(groups, node);
    case kTypeChoice: return addOnce(choices, node);
    case kTypeSplitter: return addOnce(splitters, node);
    case kTypeDelay: return addOnce(delays, node);
    case kTypeWatcher: return addOnce(watchers, node);
    case kTypeSynchro: return addOnce(synchros, node);
    default: return 0;
    }
}

void Ov_Logic::removeNode(Ov_Base* node)
{
    if (!node)
        return;
    int listed = 0;
    switch (node->type) {
    case kTypeEntryPoint:
    case kTypeExitPoint: listed = takeOut(points, node); break;
    case kTypeTask: listed = takeOut(tasks, node); break;
    case kTypeState: listed = takeOut(states, node); break;
    case kTypeAction: listed = takeOut(actions, node); break;
    case kTypeLink: listed = takeOut(links, node); break;
    case kTypeGroup:
        listed = takeOut(groups, node);
        runningGroups.remove(static_cast<Ov_Group*>(node), 0);
        break;
    case kTypeChoice: listed = takeOut(choices, node); break;
    case kTypeSplitter: listed = takeOut(splitters, node); break;
    case kTypeDelay: listed = takeOut(delays, node); break;
    case kTypeWatcher: listed = takeOut(watchers, node); break;
    case kTypeSynchro: listed = takeOut(synchros, node); break;
    default: return;
    }
    if (!listed)
        return;
    // A destroyed node must not stay behind in a wait list.
    removeFromWaitLists(node);
    delete node;
}

int Ov_Logic::addGroupExitPoint(Ov_Base* group, Ov_Event* event, Ov_Base* from)
{
    if (!group || group->type != kTypeGroup)
        return 0;
    auto* def = static_cast<Ov_Group*>(group)->definition;
    auto* exitDef = def ? dynamic_cast<PointRep*>(def->getPoint(kTypeExitPoint)) : nullptr;
    if (!exitDef)
        return 0;
    if (Ov_Point* p = newPoint(kTypeExitPoint, exitDef->id, kTypeGroup, group->id)) {
        p->definition = exitDef;
        p->logic = this;
        p->engine = this;
        p->entity = entity;
        p->scenario = scenario;
        p->pointOwner = this;
        p->ownerKind = kPointOwnerLogic;
        if (!addNode(p))
            delete p;
    }
    group->activate(event, from);
    return 1;
}

void Ov_Logic::activateTarget(const Root* reference, Ov_Event* event, Ov_Base* from)
{
    if (disabled || !reference)
        return;
    if (Ov_Base* node = findNodeByRef(reference->kind, reference->id))
        node->activate(event, from);
}

Ov_Base* Ov_Logic::findNode(int type, const char* name, const char* label)
{
    switch (type) {
    case kTypeEntryPoint:
    case kTypeExitPoint: {
        Ov_Base* p = byName(points, name, label);
        return p && p->type == type ? p : nullptr;
    }
    case kTypeTask: return byName(tasks, name, label);
    case kTypeState: return byName(states, name, label);
    case kTypeAction: return byName(actions, name, label);
    case kTypeLink: return byName(links, name, label);
    case kTypeGroup: return byName(groups, name, label);
    case kTypeChoice: return byName(choices, name, label);
    case kTypeSplitter: return byName(splitters, name, label);
    case kTypeDelay: return byName(delays, name, label);
    case kTypeWatcher: return byName(watchers, name, label);
    case kTypeSynchro: return byName(synchros, name, label);
    default: return nullptr;
    }
}

Ov_Base* Ov_Logic::findNodeByName(const char* name, const char* label)
{
    for (int type : {kTypeGroup, kTypeTask, kTypeState, kTypeAction, kTypeLink, kTypeChoice, kTypeSplitter, kTypeDelay,
                     kTypeWatcher, kTypeSynchro})
        if (Ov_Base* node = findNode(type, name, label))
            return node;
    return nullptr;
}

Ov_Base* Ov_Logic::findNodeByRef(int type, int wanted)
{
    switch (type) {
    case kTypeEntryPoint:
    case kTypeExitPoint: {
        Ov_Base* p = byRef(points, wanted);
        return p && p->type == type ? p : nullptr;
    }
    case kTypeTask: return byRef(tasks, wanted);
    case kTypeState: return byRef(states, wanted);
    case kTypeAction: return byRef(actions, wanted);
    case kTypeLink: return byRef(links, wanted);
    case kTypeGroup: return byRef(groups, wanted);
    case kTypeChoice: return byRef(choices, wanted);
    case kTypeSplitter: return byRef(splitters, wanted);
    case kTypeDelay: return byRef(delays, wanted);
    case kTypeWatcher: return byRef(watchers, wanted);
    case kTypeSynchro: return byRef(synchros, wanted);
    default: return nullptr;
    }
}

Ov_Base* Ov_Logic::findNodeById(int wanted)
{
    if (Ov_Base* p = byRef(points, wanted))
        return p;
    for (int type : {kTypeGroup, kTypeTask, kTypeState, kTypeAction, kTypeLink, kTypeChoice, kTypeSplitter, kTypeDelay,
                     kTypeWatcher, kTypeSynchro})
        if (Ov_Base* node = findNodeByRef(type, wanted))
            return node;
    return nullptr;
}

int Ov_Logic::activateNode(int type, const char* name, const char* label)
{
    Ov_Base* node = findNode(type, name, label);
    if (!node)
        return 0;
    node->activate(currentEvent, this);
    return 1;
}

int Ov_Logic::disableNode(int type, const char* name, const char* label)
{
    Ov_Base* node = findNode(type, name, label);
    if (!node)
        return 0;
    if (node->type == kTypeGroup)
        static_cast<Ov_Group*>(node)->suspend();
    else
        node->disable();
    return 1;
}

int Ov_Logic::enableNode(int type, const char* name, const char* label)
{
    Ov_Base* node = findNode(type, name, label);
    if (!node)
        return 0;
    if (node->type == kTypeGroup)
        static_cast<Ov_Group*>(node)->resume();
    else
        node->disabled = 0;
    return 1;
}

int Ov_Logic::endNode(int type, const char* name, const char* label)
{
    Ov_Base* node = findNode(type, name, label);
    if (!node)
        return 0;
    node->deactivate(kExitDone);
    removeFromWaitLists(node);
    return 1;
}

int Ov_Logic::killNode(int type, const char* name, const char* label)
{
    Ov_Base* node = findNode(type, name, label);
    if (!node)
        return 0;
    node->deactivate(kExitKill);
    removeFromWaitLists(node);
    return 1;
}

void Ov_Logic::bind()
{
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->bind();
    for (int i = 0; i < tasks.count; ++i)
        tasks.items[i]->bind();
    for (int i = 0; i < states.count; ++i)
        states.items[i]->bind();
    for (int i = 0; i < actions.count; ++i)
        actions.items[i]->bind();
    for (int i = 0; i < links.count; ++i)
        links.items[i]->bind();
    for (int i = 0; i < choices.count; ++i)
        choices.items[i]->bind();
    for (int i = 0; i < splitters.count; ++i)
        splitters.items[i]->bind();
    for (int i = 0; i < delays.count; ++i)
        delays.items[i]->bind();
    for (int i = 0; i < watchers.count; ++i)
        watchers.items[i]->bind();
    for (int i = 0; i < synchros.count; ++i)
        synchros.items[i]->bind();
}

// ---- life cycle ----

void Ov_Logic::activate(Ov_Event* event, Ov_Base*)
{
    if (!definition || definition->disabled)
        return;
    disabled = 0;
    abortFlag = 0;
    setCurrentEvent(event);
    // Top-level entry points arm on their triggers; those of groups wait for their group.
    for (int i = 0; i < points.count; ++i) {
        Ov_Point* p = points.items[i];
        if (p->type == kTypeEntryPoint && p->definition && !p->definition->hasDescription())
            activateTarget(p->definition, currentEvent, this);
    }
    reset();
    if (behavior)
        behavior->markActive();
    for (int i = 0; i < watchers.count; ++i) {
        Ov_Watcher* w = watchers.items[i];
        if (!w->definition || !w->definition->hasDescription())
            w->activate(currentEvent, this);
    }
    trace(kTraceActive);
    clocks.start("activate");
    clocks.start("start");
    frozen = 0;
    if (currentEvent && currentEvent->name[0])
        dispatchEvent(currentEvent, 3, nullptr);
}

void Ov_Logic::reset()
{
    Ov_Value* arg = currentEvent ? &currentEvent->value : nullptr;
    if (firstRun)
        notify(kNotifyFirstRun, arg);
    firstRun = 0;
    preReset();
    setUserData(definition ? definition->userInterface.get() : nullptr);
    if (behavior && behavior->definition)
        if (UsrInterface* ui = behavior->referenceUserData()) {
            ui->fillPositionValues(behavior->referencePosition());
            setUserData(ui);
        }
    facts.clear();
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
    userReset();
    notify(kNotifyStart, currentEvent ? &currentEvent->value : nullptr);
    retraceCounter = 0;
    lastCycle = 0;
}

void Ov_Logic::resetAll()
{
    reset();
    for (int i = 0; i < tasks.count; ++i)
        if (!tasks.items[i]->disabled)
            tasks.items[i]->reset();
    for (int i = 0; i < groups.count; ++i)
        if (!groups.items[i]->disabled)
            groups.items[i]->reset();
}

int Ov_Logic::deactivate(int code)
{
    if (disabled)
        return code;
    for (int i = 0; i < tasks.count; ++i)
        tasks.items[i]->notify(kNotifyPreStop, nullptr);
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->notify(kNotifyPreStop, nullptr);
    notify(kNotifyStop, nullptr);
    notify(kNotifyPreStop, nullptr);
    emptyWaitLists();
    if (definition && definition->endReaction.kind != 0 && code != kExitKill)
        raiseReaction(&definition->endReaction, 0, nullptr);
    trace(kTraceEnded);
    clocks.start("deactivate");
    clocks.remove("start");
    // Disabled before the behaviour ends, so that its call back finds the logic ended.
    disabled = 1;
    firstRun = 1;
    if (behavior)
        behavior->deactivate(kExitDone);
    notify(kNotifyEnd, nullptr);
    releaseEvent();
    return code;
}

void Ov_Logic::notifyTree(int code, Ov_Value* arg, int enabledOnly)
{
    notify(code, arg);
    for (int i = 0; i < tasks.count; ++i)
        if (!enabledOnly || !tasks.items[i]->disabled)
            tasks.items[i]->notify(code, arg);
    for (int i = 0; i < groups.count; ++i)
        if (!enabledOnly || !groups.items[i]->disabled)
            groups.items[i]->notify(code, arg);
}

void Ov_Logic::start()
{
    // A logic whose definition is disabled never runs, whoever starts it.
    if (disabled && definition && !definition->disabled) {
        disabled = 0;
        activate(currentEvent, this);
    }
    notifyTree(kNotifyStart, currentEvent ? &currentEvent->value : nullptr, 0);
    clocks.start("start");
}

void Ov_Logic::stop()
{
    if (!disabled) {
        notifyTree(kNotifyStop, currentEvent ? &currentEvent->value : nullptr, 0);
        disabled = 1;
    }
    clocks.remove("start");
}

void Ov_Logic::pause() { notifyTree(kNotifyPause, currentEvent ? &currentEvent->value : nullptr, 0); }

void Ov_Logic::resume() { notifyTree(kNotifyResume, currentEvent ? &currentEvent->value : nullptr, 0); }

void Ov_Logic::notifyAll(int code, Ov_Value* arg) { notifyTree(code, arg, 1); }
