/*
 * Each arrival puts the synchro on the condition list, runs the arrival hook and arms the exit
 * point; fire later takes the exit arrow and ends the node. An arrival while disabled has no
 * effect.
 */
#include "engines/Ov_Synchro.h"

#include "dbmodel/ArrowRep.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/SyncRep.h"

Root* Ov_Synchro::getDef() { return definition; }

ArrowRep* Ov_Synchro::exitArrow() { return definition ? definition->arrow : nullptr; }

int Ov_Synchro::delaySeconds() const { return definition ? definition->delay : 0; }

void Ov_Synchro::bind()
{
    entryPoint = findEntryPoint();
    exitPoint = findExitPoint();
    successor = findSuccessor(exitArrow());
}

void Ov_Synchro::activate(Ov_Event* event, Ov_Base* from)
{
    if (disabled)
        return;
    setCurrentEvent(event);
    // The stamp is renewed at every arrival: the condition is never tested in the
    // cycle of an arrival.
    Ov_Logic* owner = ownerLogic();
    // enter depends on the answer of waitCondition, whereas the steps below run at every arrival.
    if (owner && owner->waitCondition(this))
        enter(event);
    arrivalType = from ? from->type : 0;
    arrivalId = from ? from->id : 0;
    arrival();
    if (definition && definition->arrival.kind != 0)
        raiseReaction(&definition->arrival, 0, nullptr);
    if (exitPoint)
        exitPoint->activate(event, this);
    trace(kTraceActive);
}

int Ov_Synchro::fire() { return fireThrough(exitArrow()); }

int Ov_Synchro::deactivate(int code)
{
    rearmEntryPoint(code);
    // activate armed the exit point, so it has to leave the wait lists when the synchro ends.
    if (Ov_Logic* owner = ownerLogic(); owner && exitPoint)
        owner->removeFromWaitLists(exitPoint);
    trace(kTraceEnded);
    releaseEvent();
    return kExitDone;
}
