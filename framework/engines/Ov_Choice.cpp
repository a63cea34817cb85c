/*
 * Activation only parks the choice with its logic; evaluate decides later, picks an arrow, hands
 * control to the successor bound to it and ends the choice through deactivate.
 */
#include "engines/Ov_Choice.h"

#include "dbmodel/ArrowRep.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/ChoiceRep.h"

Root* Ov_Choice::getDef() { return definition; }

void Ov_Choice::bind()
{
    entryPoint = findEntryPoint();
    yesSuccessor = findSuccessor(definition ? definition->yes : nullptr);
    noSuccessor = findSuccessor(definition ? definition->no : nullptr);
}

void Ov_Choice::activate(Ov_Event* event, Ov_Base*)
{
    if (disabled)
        return;
    setCurrentEvent(event);
    enter(event);
    Ov_Logic* owner = ownerLogic();
    if (owner)
        owner->waitCondition(this);
}

int Ov_Choice::evaluate()
{
    int r = condition();
    // With kChoiceNoArrow nothing is traced or handed over, yet the choice still ends: 5 goes to
    // deactivate and back to the caller.
    if (r != kChoiceNoArrow) {
        const bool yes = r == 1;
        ArrowRep* arrow = definition ? (yes ? definition->yes : definition->no) : nullptr;
        Ov_Base* next = yes ? yesSuccessor : noSuccessor;
        trace(yes ? kTraceYes : kTraceNo);
        if (next) {
            sendReaction(arrow);
            handOver(arrow, next);
        } else if (arrow && arrow->endKind == kArrowEndOfBranch && endBranch() == kExitAbort) {
            // Overwritten before deactivate, so the entry point is rearmed with the abort code
            // too.
            r = kExitAbort;
        }
    }
    deactivate(r);
    return r;
}

int Ov_Choice::deactivate(int code)
{
    rearmEntryPoint(code);
    trace(kTraceEnded);
    releaseEvent();
    return kExitDone;
}
