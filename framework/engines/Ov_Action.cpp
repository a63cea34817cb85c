/*
 * Runs an action's user code and moves the flow on. Activation only queues the action with its
 * logic; its caller later calls run and passes the answer to deactivate, whereas execute does all
 * of this at once.
 */
#include "engines/Ov_Action.h"

#include <string>

#include "dbmodel/ArrowRep.h"
#include "engines/Ov_Delay.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/ActnRep.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"

Root* Ov_Action::getDef() { return definition; }

ArrowRep* Ov_Action::exitArrow() { return definition ? definition->arrow : nullptr; }

void Ov_Action::bind()
{
    entryPoint = findEntryPoint();
    successor = findSuccessor(exitArrow());
}

void Ov_Action::activate(Ov_Event* event, Ov_Base*)
{
    if (disabled)
        return;
    setCurrentEvent(event);
    enter(event);
    delayRunning = 0;
    delayDone = 0;
    if (Ov_Logic* owner = ownerLogic())
        owner->waitCycle(this);
    trace(kTraceActive);
}

// Answers restart once the entry point has taken over the event, and kill when there is none.
int Ov_Action::restart(const char* refusal)
{
    if (entryPoint) {
        entryPoint->activate(currentEvent, this);
        return kExitRestart;
    }
    if (entity)
        entity->sendToGui((std::string(defName()) + refusal).c_str());
    return kExitKill;
}

int Ov_Action::run()
{
    if (attachedDelay) {
        // While the delay runs, further calls only ask whether it is over; the user code is not
        // run a second time.
        if (delayRunning)
            return delayDone ? kExitDone : kExitWait;
        const int r = cycle();
        if (r == kExitKill)
            return kExitKill;
        if (r == kExitRestart)
            return restart(" Action cannot RESTART!\nWill abort...");
        // The delay's start marks it running; the action waits for its end.
        attachedDelay->activate(currentEvent, this);
        return kExitWait;
    }
    const int r = cycle();
    return r == kExitRestart ? restart(" Action cannot RESTART!\nAborting...") : r;
}

int Ov_Action::deactivate(int code)
{
    trace(kTraceEnded);
    rearmEntryPoint(code);
    // After a restart the entry point already carries the flow, so neither the reaction nor the
    // exit arrow is followed.
    if (code == kExitRestart || code == kExitKill)
        return kExitDone;
    ArrowRep* arrow = exitArrow();
    sendReaction(arrow);
    int result = kExitDone;
    // An abort never starts the successor.
    if (code != kExitAbort && successor) {
        Ov_Logic* owner = ownerLogic();
        // An immediate successor runs later in this cycle without being activated.
        if (arrow && arrow->immediate && owner)
            owner->waitImmediate(successor);
        else
            successor->activate(currentEvent, this);
    } else if (arrow && arrow->endKind == kArrowEndOfBranch) {
        result = endBranch();
    }
    // Released last, because the successor is activated with this event.
    releaseEvent();
    return result;
}

int Ov_Action::execute(Ov_Event* event)
{
    if (disabled)
        return 0;
    setCurrentEvent(event);
    enter(event);
    delayRunning = 0;
    delayDone = 0;
    trace(kTraceActive);
    const int ended = deactivate(run());
    // What counts here is the answer of deactivate, such as that of a branch's end, not the exit
    // code of the user code.
    if (ended == kExitAbort)
        if (Ov_Logic* owner = ownerLogic())
            owner->abortFlag = 1;
    return ended;
}

int Ov_Action::reset()
{
    enter(currentEvent);
    delayRunning = 0;
    delayDone = 0;
    return 0;
}
