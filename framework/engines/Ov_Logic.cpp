// The logic's nodes, their lookups and control by name, and its life cycle.
#include "engines/Ov_Logic.h"

#include <cstdio>
#include <cstring>

#include "dbmodel/PointRep.h"
#include "dbmodel/UsrInterface.h"
#include "logicdefs/GroupRep.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/WatchRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/RunContext.h"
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

// The node as an item of its typed list.
template <class T>
T* itemOf(const Array<T>&, Ov_Base* node)
{
    // The cast is unchecked. It holds because withList picks the list by node->type, so a node's
    // type must match its class.
    return static_cast<T*>(node);
}

// Compares the definition's name and description, not the node's own fields. The first match in
// list order wins, a node without a named definition is passed over, and a null name finds
// nothing.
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

}  // namespace

Ov_Logic* logicOf(const Ov_Base* node)
{
    // The type is tested before the cast, so a node whose engine is not a logic gives null instead
    // of a wrong pointer.
    return node && node->logic && node->logic->type == kTypeLogic ? static_cast<Ov_Logic*>(node->logic) : nullptr;
}

Ov_Logic::Ov_Logic(int id_) : EngineScope(id_, kTypeLogic)
{
    // A logic counts as its own logic, so logicOf and code that reads node->logic work on it as on
    // its nodes.
    logic = this;
    facts.owner = this;
}

Ov_Logic::~Ov_Logic()
{
    // The wait lists hold nodes: they are emptied before the nodes go.
    emptyWaitLists();
    // runningGroups refers to groups that the groups list holds too, so it is emptied before
    // clear(1) destroys them.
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
    // The same order as in the destructor: first the lists that merely refer to nodes, then the
    // lists that own them.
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
// The shared empty table is one zeroed record. Its valid field is 0, so buildList stops at once
// and the factory is not called.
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

namespace {

// A name field of a generated table, which may fill its 80 bytes.
struct TableName {
    // A name that fills all 80 bytes has no terminating zero in the table. The copy has 81 bytes,
    // so text[80] ends even such a name and it can be used as a C string.
    explicit TableName(const char (&field)[80])
    {
        std::memcpy(text, field, sizeof field);
        text[sizeof field] = '\0';
    }
    char text[81];
};

}  // namespace

template <class Node, class Rep>
void Ov_Logic::buildList(const NodeTableEntry* table, Node* (Ov_Logic::*factory)(int), int kind)
{
    // The table ends at the first record whose valid is 0. A record joins the logic only if the
    // factory answers a node and the definition has an object of the same kind, name and group.
    for (const NodeTableEntry* e = table; e && e->valid; ++e) {
        Node* node = (this->*factory)(e->id);
        if (!node)
            continue;
        const TableName name(e->name);
        const TableName group(e->group);
        Rep* def = definition ? dynamic_cast<Rep*>(definition->findObject(kind, name.text, group.text)) : nullptr;
        if (!def) {
            // A missing definition is reported for actions alone, and only while a controller is
            // connected; records of other kinds are skipped silently.
            if (kind == kTypeAction)
                if (ControllerLink* c = runContext().controller) {
                    char title[128];
                    char text[200];
                    std::snprintf(title, sizeof title, "Logic %s", defName());
                    std::snprintf(text, sizeof text, "Cannot build Action (%s, %s)!\n", name.text, group.text);
                    c->postMessage(title, text);
                }
            // A node the factory answered again stays where it is listed.
            if (!holdsNode(node))
                delete node;
            continue;
        }
        node->definition = def;
        node->logic = this;
        node->entity = entity;
        // The entity's scenario takes precedence; the logic's own is used only without an entity.
        node->scenario = entity ? entity->scenario : scenario;
        // The factory may answer a node that is already listed. That one is left alone, and only a
        // node the list refuses is destroyed.
        if (!holdsNode(node) && !addNode(node))
            delete node;
    }
}

// An action takes the delay node of its definition's attached delay and owns it.
void Ov_Logic::attachDelays()
{
    for (int i = 0; i < actions.count; ++i) {
        Ov_Action* action = actions.items[i];
        const DelayRep* wanted = action->definition ? action->definition->attachedDelay : nullptr;
        // Matches by definition id and stops at the first hit. An action whose definition has no
        // attached delay skips the search.
        for (int k = 0; wanted && k < delays.count; ++k)
            if (delays.items[k]->definition && delays.items[k]->definition->id == wanted->id) {
                action->attachedDelay = delays.items[k];
                delays.items[k]->ownerAction = action;
                break;
            }
    }
}

void Ov_Logic::linkEnds()
{
    // An end without a reference, or whose node was not built, stays null, and Ov_Link::activate
    // then declines to arm the link.
    auto nodeOf = [this](const BaseObj* end) { return end ? findNodeByRef(end->kind, end->id) : nullptr; };
    for (int i = 0; i < links.count; ++i) {
        Ov_Link* link = links.items[i];
        if (!link->definition)
            continue;
        link->sourceNode = nodeOf(link->definition->ends.source);
        link->targetNode = nodeOf(link->definition->ends.target);
        // Tells the source that one more link leaves it. This runs once per link, so a source with
        // three links gets three calls.
        if (link->sourceNode)
            link->sourceNode->addOutLink(1);
    }
}

int Ov_Logic::buildNodes()
{
    // The order matters: attachDelays needs both the delays and the actions, and linkEnds looks
    // its nodes up in the finished lists, including the instances inside groups.
    collectPoints(points, *this);
    buildList<Ov_Task, TaskRep>(taskTable(), &Ov_Logic::newTask, kTypeTask);
    buildList<Ov_State, StateRep>(stateTable(), &Ov_Logic::newState, kTypeState);
    buildList<Ov_Delay, DelayRep>(delayTable(), &Ov_Logic::newDelay, kTypeDelay);
    buildList<Ov_Action, ActnRep>(actionTable(), &Ov_Logic::newAction, kTypeAction);
    attachDelays();
    buildList<Ov_Link, LinkRep>(linkTable(), &Ov_Logic::newLink, kTypeLink);
    buildList<Ov_Choice, ChoiceRep>(choiceTable(), &Ov_Logic::newChoice, kTypeChoice);
    buildList<Ov_Splitter, SplitRep>(splitterTable(), &Ov_Logic::newSplitter, kTypeSplitter);
    buildList<Ov_Synchro, SyncRep>(synchroTable(), &Ov_Logic::newSynchro, kTypeSynchro);
    buildList<Ov_Watcher, WatchRep>(watcherTable(), &Ov_Logic::newWatcher, kTypeWatcher);
    buildList<Ov_Group, GroupRep>(groupTable(), &Ov_Logic::newGroup, kTypeGroup);
    // Every group knows the list before the first one gathers its members, hence two loops instead
    // of one.
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->ownerList = &groups;
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->gatherMembers();
    linkEnds();
    return 1;
}

PointRep* Ov_Logic::findPointDef(const PointEntry& entry)
{
    if (!definition)
        return nullptr;
    // The entry's fields: owner name, owner group, owner type, owner id.
    const TableName name(entry.name);
    const TableName group(entry.owner);
    // Works in two steps: kind, name and group find the owning object in the definition, then the
    // entry's type picks the point of that object. Null when either step fails.
    BaseObj* owner = definition->findObject(entry.kind, name.text, group.text);
    return owner ? dynamic_cast<PointRep*>(owner->getPoint(entry.type)) : nullptr;
}

void Ov_Logic::bindPoint(Ov_Point* point, const PointEntry&)
{
    point->logic = this;
    point->engine = this;
    point->entity = entity;
    point->scenario = entity ? entity->scenario : scenario;
}

int Ov_Logic::addNode(Ov_Base* node)
{
    if (!node)
        return 0;
    return withList(node->type, [node](auto& list) { return list.add(itemOf(list, node), 1); });
}

int Ov_Logic::holdsNode(Ov_Base* node)
{
    // The node must not be null; callers test that first. A type without a list answers 0.
    return withList(node->type, [node](auto& list) { return list.contains(itemOf(list, node)); });
}

void Ov_Logic::releaseNode(Ov_Base* node)
{
    if (!node || !holdsNode(node))
        return;
    // The 0 takes the node out without destroying it, since the caller becomes its owner.
    withList(node->type, [node](auto& list) { return list.remove(itemOf(list, node), 0); });
    if (node->type == kTypeGroup)
        runningGroups.remove(static_cast<Ov_Group*>(node), 0);
    // A node out of its list must not stay behind in a wait list.
    removeFromWaitLists(node);
}

void Ov_Logic::removeNode(Ov_Base* node)
{
    if (!node || !holdsNode(node))
        return;
    // Released first, so that no node list or wait list still points at the node when it is
    // deleted.
    releaseNode(node);
    delete node;
}

int Ov_Logic::addGroupExitPoint(Ov_Base* group, Ov_Event* event, Ov_Base* from)
{
    if (!group || group->type != kTypeGroup)
        return 0;
    auto* def = static_cast<Ov_Group*>(group)->definition;
    // Without an exit point in the group's definition the answer is 0 and the group is not
    // started.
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
    // The exit point is listed before the group starts, so it can be found from the group's first
    // activation on. The group starts even if newPoint answers null.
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
    Ov_Base* node = withList(type, [&](auto& list) { return byName(list, name, label); });
    return node && node->type == type ? node : nullptr;
}

Ov_Base* Ov_Logic::findNodeByName(const char* name, const char* label)
{
    // Types are tried in this order, so a group hides a task of the same name and label. Entry and
    // exit points are not searched.
    for (int type : {kTypeGroup, kTypeTask, kTypeState, kTypeAction, kTypeLink, kTypeChoice, kTypeSplitter, kTypeDelay,
                     kTypeWatcher, kTypeSynchro})
        if (Ov_Base* node = findNode(type, name, label))
            return node;
    return nullptr;
}

Ov_Base* Ov_Logic::findNodeByRef(int type, int wanted)
{
    // Entry and exit points share one list.
    Ov_Base* node = withList(type, [wanted](auto& list) { return byRef(list, wanted); });
    // The instances of groups belong to their groups, not to the list.
    for (int i = 0; !node && type == kTypeGroup && i < groups.count; ++i)
        node = groups.items[i]->findInstance(wanted);
    return node && node->type == type ? node : nullptr;
}

Ov_Base* Ov_Logic::findNodeById(int wanted)
{
    // Ids are compared type by type, so the order decides between equal ones: if a point, a task
    // and a link all have id 7, the point is answered; without the point, the task.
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
    // The node gets the logic's current event, with the logic itself as the activator.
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
    // Clearing the flag neither activates a node nor queues it; a group goes through resume, the
    // counterpart of the suspend in disableNode.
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
    // Done after deactivate, because ending a node can queue it again: a self link arms itself in
    // its deactivate and would otherwise stay armed.
    removeFromWaitLists(node);
    return 1;
}

int Ov_Logic::killNode(int type, const char* name, const char* label)
{
    Ov_Base* node = findNode(type, name, label);
    if (!node)
        return 0;
    // Differs from endNode only in the code, which lets the node tell a kill from a normal end.
    node->deactivate(kExitKill);
    removeFromWaitLists(node);
    return 1;
}

void Ov_Logic::bind()
{
    // Needs the lists from buildNodes, since a node such as a link resolves its successor through
    // findNodeByRef.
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
    // Cleared before the entry points are started, as activateTarget does nothing while the logic
    // is disabled.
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
    // Watchers start after reset, so they begin with the cleared facts and clocks. One whose
    // definition has a description is left out, like the entry points above.
    for (int i = 0; i < watchers.count; ++i) {
        Ov_Watcher* w = watchers.items[i];
        if (!w->definition || !w->definition->hasDescription())
            w->activate(currentEvent, this);
    }
    trace(kTraceActive);
    // Started after reset, which clears all clocks and would drop them.
    clocks.start("activate");
    clocks.start("start");
    frozen = 0;
    // The starting event is dispatched last, when entry points and watchers have been activated
    // and can react to it. An event with an empty name is not dispatched.
    if (currentEvent && currentEvent->name[0])
        dispatchEvent(currentEvent, 3, nullptr);
}

void Ov_Logic::reset()
{
    Ov_Value* arg = currentEvent ? &currentEvent->value : nullptr;
    // Sent on the first reset and again on the first one after deactivate, which sets the flag
    // back to 1.
    if (firstRun)
        notify(kNotifyFirstRun, arg);
    firstRun = 0;
    preReset();
    setUserData(definition ? definition->userInterface.get() : nullptr);
    // The definition's interface has already been handed over; a behaviour with reference data
    // then passes its own, with the position values filled in beforehand.
    if (behavior && behavior->definition)
        if (UsrInterface* ui = behavior->referenceUserData()) {
            ui->fillPositionValues(behavior->referencePosition());
            setUserData(ui);
        }
    // Emptied before enter, userReset and the start notification, so facts and clocks that those
    // hooks create survive the reset.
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
    // An ended logic returns here, so its hooks and end reaction do not run twice.
    if (disabled)
        return code;
    // Tasks and groups hear of the stop before the wait lists are emptied, and the disabled ones
    // are told as well.
    for (int i = 0; i < tasks.count; ++i)
        tasks.items[i]->notify(kNotifyPreStop, nullptr);
    for (int i = 0; i < groups.count; ++i)
        groups.items[i]->notify(kNotifyPreStop, nullptr);
    notify(kNotifyStop, nullptr);
    notify(kNotifyPreStop, nullptr);
    emptyWaitLists();
    // A killed logic ends without its end reaction; every other code sends it.
    if (definition && definition->endReaction.kind != 0 && code != kExitKill)
        raiseReaction(&definition->endReaction, 0, nullptr);
    trace(kTraceEnded);
    clocks.start("deactivate");
    clocks.remove("start");
    // Disabled before the behaviour ends, so that its call back finds the logic ended.
    disabled = 1;
    // Makes the next reset send kNotifyFirstRun again.
    firstRun = 1;
    if (behavior)
        behavior->deactivate(kExitDone);
    notify(kNotifyEnd, nullptr);
    // Released last, so currentEvent is still there for the end reaction and the hooks above.
    releaseEvent();
    return code;
}

void Ov_Logic::notifyTree(int code, Ov_Value* arg, int enabledOnly)
{
    // The logic comes first, then tasks, then groups, all with the same value pointer. With
    // enabledOnly 0 the disabled ones are reached too.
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
        // Only a disabled logic is activated; one that already runs keeps its wait lists, facts
        // and clocks.
        disabled = 0;
        activate(currentEvent, this);
    }
    notifyTree(kNotifyStart, currentEvent ? &currentEvent->value : nullptr, 0);
    clocks.start("start");
}

void Ov_Logic::stop()
{
    // Lighter than deactivate: the wait lists, the facts and the behaviour are left as they are,
    // and no end reaction is sent. firstRun is not set either, so a later start does not send
    // kNotifyFirstRun.
    if (!disabled) {
        notifyTree(kNotifyStop, currentEvent ? &currentEvent->value : nullptr, 0);
        disabled = 1;
    }
    clocks.remove("start");
}

// Pausing only informs the hooks of the logic, its tasks and its groups; neither frozen nor
// disabled changes here.
void Ov_Logic::pause() { notifyTree(kNotifyPause, currentEvent ? &currentEvent->value : nullptr, 0); }

void Ov_Logic::resume() { notifyTree(kNotifyResume, currentEvent ? &currentEvent->value : nullptr, 0); }

void Ov_Logic::notifyAll(int code, Ov_Value* arg) { notifyTree(code, arg, 1); }
