/*
 * Carries a behaviour from its start to its end. activate stores the event, arms the exit point,
 * raises the start reaction and then starts the engine or the members; deactivate ends them,
 * re-arms the entry point and lets leave follow the selection's arrow. The disabled flag marks a
 * behaviour that has ended and stops a second ending. A group passes start, end and freeze on to
 * its members, whose ids wait in memberIds after a load until relink finds the behaviours.
 */
#include "simobjects/Ov_Behavior.h"

#include "dbmodel/ArrowRep.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/UsrInterface.h"
#include "simobjects/EngineScope.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {

inline constexpr int kExitAbort = 2;
inline constexpr int kExitKill = 5;

// setFrozen casts engines with these codes to Ov_Component, so a code may stand here only if its
// objects are of that class.
int isComponentType(int t) { return t == 18 || t == 105 || t == 106; }

}  // namespace

Root* Ov_Behavior::getDef() { return definition; }

UsrInterface* Ov_Behavior::referenceUserData()
{
    if (type != kTypeModelBehavior || !definition || !definition->userData)
        return nullptr;
    // Loading names an empty group after the part in every selection: only settings
    // written into the selection itself count.
    UsrInterface* ui = definition->userData;
    for (int i = 0; i < ui->groups.count; ++i)
        if (ui->groups.items[i] && ui->groups.items[i]->variables.count > 0)
            return ui;
    return nullptr;
}

int Ov_Behavior::isGroup() const { return definition && definition->isGroup() ? 1 : 0; }

void Ov_Behavior::markActive()
{
    disabled = 0;
    active = 1;
    trace(1);
}

// The entity's point that is the selection's entry (2) or exit (3) point, or null.
Ov_Base* Ov_Behavior::entityPoint(int pointKind)
{
    // The definition supplies the point's id and the entity holds the run-time point of that kind
    // and id; if either is missing, the callers skip the point.
    BaseObj* def = definition ? definition->getPoint(pointKind) : nullptr;
    return def && entity ? entity->findByKindId(pointKind, def->id) : nullptr;
}

void Ov_Behavior::activate(Ov_Event* event, Ov_Base* from)
{
    // A disabled selection returns before any state changes, so it leaves no trace record and
    // keeps its former event.
    if (!definition || definition->isDisabled())
        return;
    // Must be cleared on start, because deactivate returns at once while disabled is set.
    disabled = 0;
    active = 1;
    trace(1);
    setCurrentEvent(event);
    // The exit point waits for its trigger; its firing ends the behaviour.
    if (Ov_Base* exitPoint = entityPoint(kTypeExitPoint))
        exitPoint->activate(event, this);
    raiseReaction(&definition->startReaction, 0, nullptr);
    if (isGroup())
        startMembers(event, from);
    else if (engine)
        engine->activate(event, this);
}

void Ov_Behavior::startMembers(Ov_Event* event, Ov_Base* from)
{
    for (int i = 0; i < members.count; ++i) {
        Ov_Behavior* m = members.items[i];
        // Models and nested groups start directly with the original sender. A member of another
        // kind without a matching entry point is not started here.
        if (m->type == kTypeModelBehavior || m->isGroup()) {
            m->activate(event, from);
            continue;
        }
        // Logic and knowledge members start through the entity's entry point that leads to them.
        if (Ov_Point* entry = entity ? pointsFindByKindRef(entity->points, kTypeEntryPoint, m->id) : nullptr)
            entry->activate(event, this);
    }
}

int Ov_Behavior::deactivate(int code)
{
    if (disabled)
        return code;
    // Set before the engine and members are ended, so a nested call to deactivate returns at the
    // top and the arrow is not followed twice.
    disabled = 1;
    active = 0;
    if (isGroup()) {
        for (int i = 0; i < members.count; ++i)
            members.items[i]->deactivate(code);
    } else if (engine) {
        engine->deactivate(code);
    }
    // Unlike the nodes, a kill re-arms the entry point too, and nothing is disabled.
    if (code != kExitAbort)
        if (Ov_Base* entry = entityPoint(kTypeEntryPoint))
            if (auto* def = static_cast<Ov_Point*>(entry)->definition; def && def->repeat)
                entry->activate(currentEvent, this);
    if (Ov_Base* exitPoint = entityPoint(kTypeExitPoint))
        entity->leaveWaitLists(exitPoint);
    // A kill (5) skips leave, so neither the arrow's reaction nor a successor follows; an abort
    // (2) still goes through it.
    const int result = code == kExitKill ? code : leave(code);
    trace(-1);
    // Comes last because the entry point and a successor entry point are activated with
    // currentEvent.
    releaseEvent();
    return result;
}

// The arrow's reaction and successor: an entry point starts at once, a behaviour joins
// the entity's Condition Wait List and starts in its next cycle.
int Ov_Behavior::leave(int code)
{
    ArrowRep* arrow = definition ? definition->arrow : nullptr;
    if (!arrow)
        return code;
    // Raised before the target is looked at, so an arrow that leads nowhere still has its
    // reaction.
    raiseReaction(&arrow->react, 0, nullptr);
    BaseObj* target = arrow->target;
    if (!target)
        return arrow->endKind == kExitAbort ? kExitAbort : code;
    Ov_Base* next = entity ? entity->findByKindId(target->kind, target->id) : nullptr;
    if (!next)
        return code;
    if (next->type == kTypeEntryPoint) {
        next->activate(currentEvent, this);
    } else if (next->type == kTypeLogicBehavior || next->type == kTypeKnowledgeBehavior ||
               next->type == kTypeModelBehavior) {
        next->disabled = 0;
        entity->waitCondition(next);
    }
    return code;
}

// ---- freeze ----

void Ov_Behavior::setFrozen(int on)
{
    frozen = on;
    if (isGroup()) {
        for (int i = 0; i < members.count; ++i)
            members.items[i]->setFrozen(on);
        return;
    }
    if (engine) {
        if (engine->type == 1 || engine->type == 28)
            static_cast<EngineScope*>(engine)->frozen = on;
        else if (isComponentType(engine->type))
            static_cast<Ov_Component*>(engine)->hold = on;
    }
    if (Ov_Base* exitPoint = entityPoint(kTypeExitPoint))
        exitPoint->disabled = on;
}

void Ov_Behavior::freeze() { setFrozen(1); }

void Ov_Behavior::release() { setFrozen(0); }

// ---- trace ----

void Ov_Behavior::trace(int mode)
{
    if (!entity || !guiWatches(entity) || runContext().focusedKind != kFocusBehaviors)
        return;
    // Simulation time is cut to whole seconds, 12.9 to 12. A mode 2 record is dropped when the
    // last record bears the same second; starts and ends (1 and -1) pass regardless.
    const int second = static_cast<int>(runContext().simTime);
    if (mode == 2 && second == lastTrace)
        return;
    lastTrace = second;
    const char* name = defName();
    MonitorTrace r;
    r.time = second;
    r.objectType = type;
    r.kind = entity->type == kPlayerType ? 11 : 6;
    r.scenario = scenario ? scenario->defName() : "";
    r.entity = entity->defName();
    r.owner = name;
    r.object = name;
    r.value = mode;
    runContext().monitor->push(r);
}

// ---- snapshot ----

int Ov_Behavior::save(SnapshotStream& s)
{
    s.writeI32(leaderSelectionId);
    s.writeI32(active);
    // After a load and before relink the ids are still unresolved, so the pending ids are written;
    // a snapshot taken then keeps the group's members.
    const bool pending = !memberIds.empty();
    const int n = pending ? static_cast<int>(memberIds.size()) : members.count;
    s.writeI32(n);
    for (int i = 0; i < n; ++i)
        s.writeI32(pending ? memberIds[static_cast<size_t>(i)] : members.items[i]->id);
    return 1;
}

void Ov_Behavior::load(SnapshotStream& s)
{
    leaderSelectionId = s.readI32();
    active = s.readI32();
    const int32_t n = s.readCount(4);
    members.removeAll();
    memberIds.clear();
    for (int32_t i = 0; i < n; ++i)
        if (const int32_t memberId = s.readI32())
            memberIds.push_back(memberId);
}

void Ov_Behavior::relink()
{
    if (memberIds.empty())
        return;
    members.removeAll();
    for (int32_t memberId : memberIds)
        if (Ov_Behavior* b = entity ? entity->behaviors.findBySelectionId(memberId) : nullptr)
            members.add(b, 1);
    // Emptied so that save goes back to writing the ids of members.
    memberIds.clear();
}
