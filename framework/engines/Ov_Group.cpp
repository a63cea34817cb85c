/*
 * Runs a set of member nodes as one node of a logic. Starting it resets the group, enters it in
 * the logic's runningGroups, activates the members' entry points and arms the exit point;
 * deactivate ends it and may pass control on, while terminate and suspend stop it without a
 * successor. If the definition allows several instances, activating a started group clones the
 * definition and builds a second set of members under new ids. Those copied members leave the
 * logic when the instance ends and are held in retired_ until the instance is destroyed.
 */
#include "engines/Ov_Group.h"

#include <cstring>
#include <vector>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "engines/Ov_Logic.h"
#include "foundation/IdCounter.h"
#include "foundation/StringSearch.h"
#include "logicdefs/ActnRep.h"
#include "logicdefs/ChoiceRep.h"
#include "logicdefs/DelayRep.h"
#include "logicdefs/GroupRep.h"
#include "logicdefs/LinkRep.h"
#include "logicdefs/SplitRep.h"
#include "logicdefs/StateRep.h"
#include "logicdefs/SyncRep.h"
#include "logicdefs/TaskRep.h"
#include "logicdefs/WatchRep.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {

Ov_Value* valueOf(Ov_Event* event) { return event ? &event->value : nullptr; }

// A node of the logic's factory for the member kind, bound to the member definition.
template <class Node, class Rep>
Ov_Node* made(Node* node, BaseObj* def)
{
    // Takes charge of the node: if the definition is not of the expected class, the node is
    // deleted and the caller sees null, as when the factory makes nothing.
    if (!node)
        return nullptr;
    node->definition = dynamic_cast<Rep*>(def);
    if (!node->definition) {
        delete node;
        return nullptr;
    }
    return node;
}

Ov_Node* newMember(Ov_Logic& logic, BaseObj* def, int originId)
{
    // The factory is asked by the original's id, while the node is bound to the copied definition.
    // Kinds not listed give null and are skipped by copyInstance.
    switch (def->kind) {
    case kTypeTask: return made<Ov_Task, TaskRep>(logic.newTask(originId), def);
    case kTypeState: return made<Ov_State, StateRep>(logic.newState(originId), def);
    case kTypeAction: return made<Ov_Action, ActnRep>(logic.newAction(originId), def);
    case kTypeGroup: return made<Ov_Group, GroupRep>(logic.newGroup(originId), def);
    case kTypeLink: return made<Ov_Link, LinkRep>(logic.newLink(originId), def);
    case kTypeChoice: return made<Ov_Choice, ChoiceRep>(logic.newChoice(originId), def);
    case kTypeSynchro: return made<Ov_Synchro, SyncRep>(logic.newSynchro(originId), def);
    case kTypeSplitter: return made<Ov_Splitter, SplitRep>(logic.newSplitter(originId), def);
    case kTypeDelay: return made<Ov_Delay, DelayRep>(logic.newDelay(originId), def);
    case kTypeWatcher: return made<Ov_Watcher, WatchRep>(logic.newWatcher(originId), def);
    default: return nullptr;
    }
}

// The id of the record a copy was made from.
int originId(const BaseObj* def) { return def->origin && def->origin != def ? def->origin->id : def->id; }

// Links and watchers have no points; the nodes with an exit arrow and an exit point
// bring both.
bool hasExitPointKind(int kind) { return kind == kTypeTask || kind == kTypeState || kind == kTypeGroup; }

// The nodes of a copy's members are found by their definitions' ids, which are new.
void renumber(BaseObj* def)
{
    // The record and both its points get fresh ids, so lookups by id cannot confuse a copy with
    // its original.
    def->id = idNext();
    for (int type : {kTypeEntryPoint, kTypeExitPoint})
        if (BaseObj* p = def->getPoint(type))
            p->id = idNext();
}

}  // namespace

Ov_Group::~Ov_Group()
{
    // Only empties the list; copied members were moved to retired_, which is cleared below.
    members.removeAll();
    Ov_Logic* owner = ownerLogic();
    for (int i = 0; i < instances.count; ++i)
        if (owner)
            owner->runningGroups.remove(instances.items[i], 0);
    instances.clear(1);
    retired_.clear(1);
    facts.clear();
    // Set by copyInstance alone; a group that is not a copy leaves its definition to its owner.
    if (ownsDefinition_) {
        definition->clear();
        delete definition;
    }
}

Root* Ov_Group::getDef() { return definition; }

ArrowRep* Ov_Group::exitArrow() { return definition ? definition->arrow : nullptr; }

void Ov_Group::join(Ov_Base* member)
{
    // The parent changes only if the list takes the member.
    if (members.add(member, 1))
        member->parent = this;
}

void Ov_Group::gatherMembers()
{
    Ov_Logic* owner = ownerLogic();
    if (!owner || !definition)
        return;
    for (int i = 0; i < definition->members.count; ++i) {
        BaseObj* def = definition->members.items[i];
        Ov_Base* node = owner->findNodeByRef(def->kind, def->id);
        if (!node)
            continue;
        join(node);
        for (int k = 0; k < owner->points.count; ++k) {
            Ov_Point* p = owner->points.items[k];
            // A point joins together with the node it leads to, matched by the node's definition
            // id, so start finds the entry points among the members.
            if (p->definitionId == def->id)
                join(p);
        }
    }
}

void Ov_Group::bind()
{
    entryPoint = findEntryPoint();
    exitPoint = findExitPoint();
    successor = findSuccessor(exitArrow());
}

void Ov_Group::reset()
{
    if (firstRun)
        notify(kNotifyFirstRun, valueOf(currentEvent));
    firstRun = 0;
    for (int i = 0; i < members.count; ++i)
        members.items[i]->disabled = 0;
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
    facts.clear();
}

void Ov_Group::start(Ov_Event* event)
{
    Ov_Logic* owner = ownerLogic();
    // Stored before reset, which hands currentEvent to the first-run handler and to enter.
    setCurrentEvent(event);
    reset();
    if (owner)
        owner->runningGroups.add(this, 1);
    trace(kTraceActive);
    // Only entry points are activated here; watchers follow in activate, and other members are
    // left to be reached from their entry points.
    for (int i = 0; i < members.count; ++i)
        if (members.items[i]->type == kTypeEntryPoint)
            members.items[i]->activate(event, this);
    armOutLinks();
    // An instance arms the exit point the logic made for its own definition.
    if (definition && definition->instanceCopy) {
        exitPoint = findExitPoint();
        if (exitPoint)
            exitPoint->parent = parent;
    }
    if (exitPoint)
        exitPoint->activate(event, this);
    started = 1;
    clocks.start("activate");
    clocks.start("start");
    // Without a logic, or with no event or an unnamed one, there is nothing to match against the
    // waiting entry points.
    if (!owner || !event || !event->name[0])
        return;
    // The event that started the group also starts the members waiting for it.
    event->retain();
    for (int i = 0; i < members.count; ++i) {
        Ov_Base* m = members.items[i];
        if (m->type != kTypeEntryPoint || !owner->eventWait.contains(m))
            continue;
        auto* p = static_cast<Ov_Point*>(m);
        // The event's name must be in the point's comma-separated trigger list, and the point's
        // own test must accept the event as well.
        if (!strMatchList(p->triggerNames(), event->name, ',') || !p->accepts(event))
            continue;
        if (Ov_Timeline* line = runContext().timeline)
            line->logEvent(event, this);
        // Taken off the list before firing, so that a point put back on it while firing is not
        // removed again.
        owner->eventWait.remove(p, 0);
        // An abort is only flagged on the logic; the loop goes on to the remaining entry points.
        if (p->fire() == kExitAbort)
            owner->abortFlag = 1;
    }
    event->release();
}

void Ov_Group::activate(Ov_Event* event, Ov_Base* from)
{
    if (disabled)
        return;
    Ov_Logic* owner = ownerLogic();
    // Three cases: a group not yet started starts; a started one launches an instance if the
    // definition allows several; otherwise it restarts in place.
    if (!started) {
        start(event);
    } else if (definition && definition->multipleInstances) {
        if (Ov_Group* instance = newInstance(event, from)) {
            instances.add(instance, 1);
            // The instance is activated directly only if the logic did not take it over with an
            // exit point of its own.
            if (!owner || !owner->addGroupExitPoint(instance, event, from))
                instance->activate(event, from);
        }
    } else {
        // A restart: nothing of the last run ends, it is only forgotten.
        releaseMembers(kExitKill, false);
        start(event);
    }
    // Watchers come after the entry points, in all three cases above.
    for (int i = 0; i < members.count; ++i)
        if (members.items[i]->type == kTypeWatcher)
            members.items[i]->activate(event, this);
    notify(kNotifyStart, nullptr);
}

void Ov_Group::disarm()
{
    disarmOutLinks();
    if (Ov_Logic* owner = ownerLogic(); owner && exitPoint)
        owner->removeFromWaitLists(exitPoint);
}

void Ov_Group::releaseMembers(int code, bool withdraw)
{
    Ov_Logic* owner = ownerLogic();
    for (int i = 0; i < members.count; ++i) {
        Ov_Base* m = members.items[i];
        // Nested groups are terminated with the same code before they leave the wait lists, so the
        // end reaches every depth.
        if (m->type == kTypeGroup)
            static_cast<Ov_Group*>(m)->terminate(code);
        if (!owner)
            continue;
        // A normal end withdraws the members from the logic; a restart or a terminate only clears
        // their waits.
        if (withdraw)
            owner->withdrawNode(m);
        else
            owner->removeFromWaitLists(m);
    }
}

void Ov_Group::leaveRunning()
{
    if (Ov_Logic* owner = ownerLogic())
        owner->runningGroups.remove(this, 0);
}

int Ov_Group::deactivate(int code)
{
    Ov_Logic* owner = ownerLogic();
    rearmEntryPoint(code);
    disarm();
    releaseMembers(code, true);
    ArrowRep* arrow = exitArrow();
    // A kill is silent: the exit arrow's reaction is not sent.
    if (code != kExitKill)
        sendReaction(arrow);
    int result = kExitDone;
    // kExitDone with a successor hands over. Without one, the branch ends if the arrow says so,
    // and an abort ends it whatever the arrow. kExitLink does neither.
    if (code == kExitDone && successor) {
        trace(kTraceActive);
        // Passes currentEvent on, so releaseEvent has to wait until after this call.
        successor->activate(currentEvent, this);
    } else if (code != kExitLink && ((arrow && arrow->endKind == kArrowEndOfBranch) || code == kExitAbort)) {
        result = endBranch();
        // The flag tells the logic about the abort as well as the returned code.
        if (result == kExitAbort && owner)
            owner->abortFlag = 1;
    }
    leaveRunning();
    trace(kTraceEnded);
    clocks.start("deactivate");
    clocks.remove("start");
    started = 0;
    releaseEvent();
    // Comes after the members were released and the successor activated; only an instance gives up
    // its members, while other groups keep them for the next run.
    if (definition && definition->instanceCopy)
        destroyCopiedMembers();
    // The stop notices come last, when started is already 0 and the event is released, so a
    // handler sees an ended group.
    notify(kNotifyStop, nullptr);
    notify(kNotifyPreStop, nullptr);
    notify(kNotifyEnd, nullptr);
    return result;
}

void Ov_Group::destroyCopiedMembers()
{
    // The member whose end ended the instance may still be running that end: the
    // members leave the logic now and are freed with the instance.
    Ov_Logic* owner = ownerLogic();
    for (int i = 0; i < members.count; ++i) {
        Ov_Base* m = members.items[i];
        // Leaving the logic first means that it no longer refers to a member waiting in retired_
        // to be freed.
        if (owner)
            owner->releaseNode(m);
        retired_.add(m, 1);
    }
    members.removeAll();
}

void Ov_Group::terminate(int code)
{
    disarm();
    releaseMembers(code, false);
    // The reaction needs a group that really ran and was not killed. Unlike deactivate, this path
    // activates no successor, ends no branch and leaves the entry point as it is.
    if (started && code != kExitKill)
        sendReaction(exitArrow());
    leaveRunning();
    trace(kTraceEnded);
    started = 0;
    clocks.start("deactivate");
    notify(kNotifyStop, nullptr);
    notify(kNotifyPreStop, nullptr);
    releaseEvent();
}

void Ov_Group::suspend()
{
    // Members are disabled but not ended, and started keeps its value, so an activation meanwhile
    // still treats the group as started.
    for (int i = 0; i < members.count; ++i)
        members.items[i]->disabled = 1;
    leaveRunning();
    trace(kTraceEnded);
}

void Ov_Group::resume()
{
    // Enables all members, including any that were disabled before the suspend.
    for (int i = 0; i < members.count; ++i)
        members.items[i]->disabled = 0;
    if (Ov_Logic* owner = ownerLogic())
        owner->runningGroups.add(this, 1);
    trace(kTraceActive);
}

int Ov_Group::cycle()
{
    // The group's own cycle work is only to age its facts; 0 is always returned.
    facts.expire(static_cast<int>(runContext().simTime));
    return 0;
}

void Ov_Group::raiseEvent(const char* text, int kind, const void* data)
{
    auto* event = new Ov_Event(text, kind, data, definition);
    dispatchEvent(event);
    // Drops the creator's reference after dispatch; whoever keeps the event longer needs one of
    // its own.
    event->release();
}

void Ov_Group::dispatchEvent(Ov_Event* event)
{
    if (Ov_Logic* owner = ownerLogic())
        owner->dispatchEvent(event, 2, this);
}

void Ov_Group::dispatchFact(Ov_Fact* fact)
{
    if (Ov_Logic* owner = ownerLogic())
        owner->dispatchFact(fact, 2, this);
}

Ov_Base* Ov_Group::findMember(const char* name) { return findMemberOfType(0, name); }

Ov_Base* Ov_Group::findMemberOfType(int wanted, const char* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < members.count; ++i) {
        Ov_Base* m = members.items[i];
        auto* def = dynamic_cast<BaseObj*>(m->getDef());
        // A wanted type of 0 matches any type. Members without a definition or a name are passed
        // over, and the first match wins.
        if ((wanted == 0 || m->type == wanted) && def && def->name && std::strcmp(def->name, name) == 0)
            return m;
    }
    return nullptr;
}

Ov_Group* Ov_Group::findInstance(int wanted)
{
    for (int i = 0; i < instances.count; ++i) {
        Ov_Group* g = instances.items[i];
        if (g->id == wanted)
            return g;
        // Searches depth first, so instances started from within an instance are found too.
        if (Ov_Group* inner = g->findInstance(wanted))
            return inner;
    }
    return nullptr;
}

void Ov_Group::copyInstance(Ov_Group* target)
{
    Ov_Logic* owner = ownerLogic();
    if (!target || !definition || !owner)
        return;
    // The copy takes over the template's surroundings and wiring, because only its members are
    // bound below, not the target itself. The exit point is provisional: start looks it up again
    // for an instance.
    target->scenario = scenario;
    target->entity = entity;
    target->knowledge = knowledge;
    target->model = model;
    target->graph = graph;
    target->logic = logic;
    target->parent = parent;
    target->network = network;
    target->entryPoint = entryPoint;
    target->exitPoint = exitPoint;
    target->successor = successor;
    target->disabled = disabled;
    target->ownerList = ownerList;

    auto* copy = static_cast<GroupRep*>(definition->clone());
    // This mark makes start look for the instance's own exit point and makes deactivate give up
    // the copied members.
    copy->instanceCopy = 1;
    target->definition = copy;
    target->ownsDefinition_ = true;
    renumber(copy);
    // The group answers to its copied definition's new id, which is also what findInstance
    // compares.
    target->id = copy->id;

    struct Made {
        Ov_Node* node;
        BaseObj* def;
    };
    // Pairs each node with its copied definition for the passes below: make the nodes, renumber
    // them and add points, connect them, then bind. Each pass relies on the one before being
    // complete.
    std::vector<Made> nodes;
    for (int i = 0; i < copy->members.count; ++i) {
        BaseObj* def = copy->members.items[i];
        Ov_Node* node = newMember(*owner, def, originId(def));
        if (!node)
            continue;
        node->logic = logic;
        node->entity = entity;
        node->scenario = scenario;
        // A node the logic refuses is deleted and never joins, so the later passes do not see it.
        if (!owner->addNode(node)) {
            delete node;
            continue;
        }
        target->join(node);
        nodes.push_back({node, def});
    }
    for (const Made& m : nodes) {
        // Read before renumber, because a record without an origin falls back on its own id, which
        // is about to change.
        const int ownerOrigin = originId(m.def);
        renumber(m.def);
        m.node->id = m.def->id;
        if (m.def->kind == kTypeLink || m.def->kind == kTypeWatcher)
            continue;
        for (int type : {kTypeEntryPoint, kTypeExitPoint}) {
            auto* pointDef = dynamic_cast<PointRep*>(m.def->getPoint(type));
            if (!pointDef || (type == kTypeExitPoint && !hasExitPointKind(m.def->kind)))
                continue;
            // The point leads to the instance's member, not to the template's.
            Ov_Point* p = owner->newPoint(type, originId(pointDef), m.def->kind, ownerOrigin);
            if (!p)
                continue;
            p->id = pointDef->id;
            // If a member with original id 40 is renumbered to 112, the factory is asked with 40
            // but the point stores 112 and so leads to the copy.
            p->definitionId = m.node->id;
            p->definition = pointDef;
            p->logic = logic;
            p->engine = owner;
            p->entity = entity;
            p->scenario = scenario;
            p->pointOwner = owner;
            p->ownerKind = kPointOwnerLogic;
            if (!owner->addNode(p)) {
                delete p;
                continue;
            }
            target->join(p);
        }
    }
    for (const Made& m : nodes) {
        if (m.node->type == kTypeAction) {
            auto* action = static_cast<Ov_Action*>(m.node);
            const DelayRep* wanted = action->definition->attachedDelay;
            // Matches by the address of the copied delay definition and links both ways, so the
            // delay reports to this instance's action.
            for (const Made& d : nodes)
                if (wanted && d.def == wanted) {
                    action->attachedDelay = static_cast<Ov_Delay*>(d.node);
                    action->attachedDelay->ownerAction = action;
                }
        } else if (m.node->type == kTypeLink) {
            auto* link = static_cast<Ov_Link*>(m.node);
            auto nodeOf = [owner](const BaseObj* end) {
                return end ? owner->findNodeByRef(end->kind, end->id) : nullptr;
            };
            // The ends are looked up by kind and id, which works only because every member was
            // renumbered in the previous pass.
            link->sourceNode = nodeOf(link->definition->ends.source);
            link->targetNode = nodeOf(link->definition->ends.target);
            if (link->sourceNode)
                link->sourceNode->addOutLink(1);
        }
    }
    // Binding comes last, since its lookups need all members and points in the logic under their
    // final ids.
    for (const Made& m : nodes)
        m.node->bind();
}

int Ov_Group::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    clocks.save(s);
    // load must read started and then outLinks in this order, after the base and the clocks.
    // Members and instances are not written here.
    s.writeI32(started);
    s.writeI32(outLinks);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Group::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    clocks.load(s);
    started = s.readI32();
    outLinks = s.readI32();
    notify(kNotifyLoaded, nullptr);
}
