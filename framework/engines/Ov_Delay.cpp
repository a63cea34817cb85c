/*
 * Puts a delay on the wait lists its trigger asks for and leaves by the exit arrow once it fires.
 * Activation restores the rate and clocks before it registers with the owning logic, and
 * deactivation rearms the entry point and disarms the links. A delay attached to an action also
 * keeps that action's flags current and traces through it.
 */
#include "engines/Ov_Delay.h"

#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "engines/Ov_Action.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/DelayRep.h"
#include "simobjects/TimedRecord.h"
#include "simobjects/WakeTime.h"

Root* Ov_Delay::getDef() { return definition; }

ArrowRep* Ov_Delay::exitArrow() { return definition ? definition->arrow : nullptr; }

const char* Ov_Delay::triggerNames() const { return definition ? definition->trigger.name : ""; }

void Ov_Delay::bind()
{
    entryPoint = findEntryPoint();
    successor = findSuccessor(exitArrow());
}

void Ov_Delay::clear()
{
    clocks.clear();
    releaseEvent();
}

void Ov_Delay::reset()
{
    int period = 0, phase = 0;
    if (definition) {
        // An inactive rate gives period 0 but keeps the phase, and the rate is still enabled.
        period = definition->rate.active ? static_cast<int>(definition->rate.rate) : 0;
        phase = definition->rate.phase;
    }
    setRate(period, phase, 1);
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
}

void Ov_Delay::activate(Ov_Event* event, Ov_Base*)
{
    if (disabled)
        return;
    setCurrentEvent(event);
    reset();
    if (ownerAction) {
        // Both flags are set before any wait is registered, so a delayDone left from an earlier
        // run is gone by then.
        ownerAction->delayRunning = 1;
        ownerAction->delayDone = 0;
    }
    Ov_Logic* owner = ownerLogic();
    if (owner) {
        const TriggerRep* t = definition ? &definition->trigger : nullptr;
        if (!t || t->isUntimed()) {
            owner->waitCycle(this);
        } else {
            // The three switches are tested independently: a trigger with A, B and C set can sit
            // on three wait lists at once, while B alone chooses between event and fact.
            if (t->switchA != 0) {
                // Only an answer of 1 gives a wake time to wait for; otherwise the delay is served
                // by cycles.
                if (computeWake(*t, definition->rate, t->timeC, t->timeA, t->timeB, *this, *this) == 1)
                    owner->waitTime(this);
                else
                    owner->waitCycle(this);
            }
            if (t->switchB == kTriggerEvent || t->switchB == kTriggerEventAlt)
                owner->waitEvent(this);
            else if (t->switchB == kTriggerFact)
                owner->waitFact(this);
            if (t->switchC == kTriggerCondition)
                owner->waitCondition(this);
        }
    }
    armOutLinks();
    clocks.start("activate");
    clocks.start("start");
    trace(kTraceActive);
}

int Ov_Delay::fire() { return fireThrough(exitArrow()); }

int Ov_Delay::deactivate(int code)
{
    rearmEntryPoint(code);
    disarmOutLinks();
    if (ownerAction)
        ownerAction->delayDone = 1;
    clocks.start("deactivate");
    clocks.remove("start");
    trace(kTraceEnded);
    releaseEvent();
    return kExitDone;
}

void Ov_Delay::trace(int mode)
{
    if (!ownerAction) {
        Ov_Node::trace(mode);
        return;
    }
    Ov_Logic* owner = ownerLogic();
    if (!owner || !owner->watches(entity) || traceSecond(*this, mode) < 0)
        return;
    // The action receives the same mode whatever was asked for; the requested mode only decides,
    // through traceSecond, whether anything is sent.
    ownerAction->trace(kTraceAttachedDelay);
}

int Ov_Delay::save(SnapshotStream& s)
{
    saveTimedRecord(*this, *this, *this, clocks, s);
    return 1;
}

void Ov_Delay::load(SnapshotStream& s) { loadTimedRecord(*this, *this, *this, clocks, s); }
