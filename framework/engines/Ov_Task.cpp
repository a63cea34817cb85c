#include "engines/Ov_Task.h"

#include "dbmodel/ArrowRep.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/TaskRep.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/TimedRecord.h"

namespace {
Ov_Value* valueOf(Ov_Event* event) { return event ? &event->value : nullptr; }
}  // namespace

Root* Ov_Task::getDef() { return definition; }

ArrowRep* Ov_Task::exitArrow() { return definition ? definition->arrow : nullptr; }

void Ov_Task::bind()
{
    entryPoint = findEntryPoint();
    exitPoint = findExitPoint();
    successor = findSuccessor(exitArrow());
}

void Ov_Task::reset()
{
    // The period is the rate truncated; the counter starts full, so the first gate passes.
    if (definition)
        setRate(static_cast<int>(definition->rate.rate), definition->rate.phase, definition->rate.active);
    if (firstRun)
        notify(kNotifyFirstRun, valueOf(currentEvent));
    firstRun = 0;
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
}

void Ov_Task::activate(Ov_Event* event, Ov_Base*)
{
    if (disabled)
        return;
    setCurrentEvent(event);
    reset();
    Ov_Logic* owner = ownerLogic();
    if (owner)
        owner->waitCycle(this);
    trace(kTraceActive);
    armOutLinks();
    if (exitPoint)
        exitPoint->activate(event, this);
    clocks.start("activate");
    clocks.start("start");
}

int Ov_Task::deactivate(int code)
{
    Ov_Logic* owner = ownerLogic();
    rearmEntryPoint(code);
    disarmOutLinks();
    if (exitPoint && owner)
        owner->removeFromWaitLists(exitPoint);
    ArrowRep* arrow = exitArrow();
    if (code != kExitKill)
        sendReaction(arrow);
    trace(kTraceEnded);
    int result = kExitDone;
    if (code == kExitDone && successor) {
        // The monitor sees the way through the arrow before the successor starts.
        trace(kTraceActive);
        trace(kTraceEnded);
        successor->activate(currentEvent, this);
    } else if (code != kExitLink && code != kExitKill &&
               ((arrow && arrow->endKind == kArrowEndOfBranch) || code == kExitAbort)) {
        // A task that aborts ends its branch even where its arrow leads on; there is no
        // restart for tasks.
        result = endBranch();
        if (result == kExitAbort && owner)
            owner->abortFlag = 1;
    }
    clocks.start("deactivate");
    clocks.remove("start");
    releaseEvent();
    notify(kNotifyEnd, nullptr);
    return result;
}

int Ov_Task::save(SnapshotStream& s)
{
    saveTimedRecord(*this, *this, *this, clocks, s);
    return 1;
}

void Ov_Task::load(SnapshotStream& s) { loadTimedRecord(*this, *this, *this, clocks, s); }
