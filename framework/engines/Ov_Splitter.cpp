/*
 * Activation puts the splitter on the Time List, or on the Cycle List when it has no delay, and
 * fire later leaves through the first arrow and then the second. bind has to run beforehand, since
 * fire follows the successors it stored.
 */
#include "engines/Ov_Splitter.h"

#include "dbmodel/ArrowRep.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/SplitRep.h"
#include "simobjects/RunContext.h"

Root* Ov_Splitter::getDef() { return definition; }

void Ov_Splitter::bind()
{
    entryPoint = findEntryPoint();
    firstSuccessor = findSuccessor(definition ? definition->first : nullptr);
    secondSuccessor = findSuccessor(definition ? definition->second : nullptr);
}

void Ov_Splitter::activate(Ov_Event* event, Ov_Base*)
{
    if (disabled)
        return;
    const int d = definition ? definition->delay : 0;
    setCurrentEvent(event);
    enter(event);
    trace(kTraceActive);
    Ov_Logic* owner = ownerLogic();
    if (!owner)
        return;
    // The present time is cut to whole seconds first: a delay of 3 at time 10.7 gives a deadline
    // of 13, not 13.7.
    deadline = static_cast<float>(d + static_cast<int>(runContext().simTime));
    if (d != 0)
        owner->waitTime(this);
    else
        owner->waitCycle(this);
}

int Ov_Splitter::fire()
{
    ArrowRep* arrows[] = {definition ? definition->first : nullptr, definition ? definition->second : nullptr};
    Ov_Base* nexts[] = {firstSuccessor, secondSuccessor};
    bool endsBranch = false;
    for (int k = 0; k < 2; ++k) {
        // The second arrow's reaction goes with it as the first's does.
        sendReaction(arrows[k]);
        if (k == 0)
            trace(kTraceActive);
        if (nexts[k])
            handOver(arrows[k], nexts[k]);
        else if (arrows[k] && arrows[k]->endKind == kArrowEndOfBranch)
            endsBranch = true;
    }
    // Both arrows ending the branch end the parent once.
    const int result = endsBranch ? endBranch() : kExitDone;
    // The event is released only here, after both successors have been handed it.
    deactivate(result);
    return result;
}

int Ov_Splitter::deactivate(int code)
{
    rearmEntryPoint(code);
    trace(kTraceEnded);
    releaseEvent();
    return kExitDone;
}
