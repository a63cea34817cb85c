/*
 * Arms a transition on the wait lists of its logic and carries it out once the trigger is met.
 * activate restores the rate, drops the clocks and queues the link; fire sends the reaction, ends
 * the source and starts the target; deactivate closes the run and arms a self link again.
 */
#include "engines/Ov_Link.h"

#include "dbmodel/PointRep.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/LinkRep.h"
#include "simobjects/TimedRecord.h"
#include "simobjects/WakeTime.h"

Root* Ov_Link::getDef() { return definition; }

const char* Ov_Link::triggerNames() const { return definition ? definition->trigger.name : ""; }

void Ov_Link::bind()
{
    const BaseObj* target = definition ? definition->ends.target : nullptr;
    Ov_Logic* owner = ownerLogic();
    successor = target && owner ? owner->findNodeByRef(target->kind, target->id) : nullptr;
}

void Ov_Link::reset()
{
    int period = 0, phase = 0;
    if (definition) {
        // An inactive rate counts as period 0, while the phase is taken over either way.
        period = definition->rate.active ? static_cast<int>(definition->rate.rate) : 0;
        phase = definition->rate.phase;
    }
    setRate(period, phase, 1);
    enter(currentEvent);
    clocks.clear();
}

void Ov_Link::activate(Ov_Event* event, Ov_Base*)
{
    // A link missing an end would start nothing or end nothing: it is never armed.
    if (disabled || !definition || !sourceNode || !targetNode)
        return;
    // Stored before reset, which hands currentEvent to enter.
    setCurrentEvent(event);
    reset();
    Ov_Logic* owner = ownerLogic();
    if (!owner)
        return;
    const TriggerRep& t = definition->trigger;
    if (t.switchA != 0) {
        if (computeWake(t, definition->rate, t.timeC, t.timeA, t.timeB, *this, *this) == 1)
            owner->waitTime(this);
        else
            owner->waitCycle(this);
    }
    // The three switches are tested independently, so one link can wait by time or cycle, by event
    // or fact, and by condition at once.
    if (t.switchB == kTriggerEvent || t.switchB == kTriggerEventAlt)
        owner->waitEvent(this);
    else if (t.switchB == kTriggerFact)
        owner->waitFact(this);
    if (t.switchC == kTriggerCondition)
        owner->waitCondition(this);
}

int Ov_Link::fire()
{
    onFire();
    if (definition && definition->reaction.kind != 0)
        raiseReaction(&definition->reaction, 0, nullptr);
    trace(kTraceActive);
    if (isSelfLink() || !sourceNode || !targetNode)
        return kExitDone;
    // The source ends and leaves the wait lists before the target starts, so no entry left behind
    // can run it beside its successor.
    sourceNode->deactivate(kExitLink);
    Ov_Logic* owner = ownerLogic();
    if (owner)
        owner->removeFromWaitLists(sourceNode);
    targetNode->activate(currentEvent, this);
    return kExitDone;
}

int Ov_Link::deactivate(int code)
{
    trace(kTraceEnded);
    if (isSelfLink())
        activate(currentEvent, this);
    releaseEvent();
    return code;
}

int Ov_Link::save(SnapshotStream& s)
{
    saveTimedRecord(*this, *this, *this, clocks, s);
    return 1;
}

void Ov_Link::load(SnapshotStream& s) { loadTimedRecord(*this, *this, *this, clocks, s); }
