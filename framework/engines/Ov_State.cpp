/*
 * Activation restarts the state's clocks, calls the entry hook and arms the outgoing links;
 * deactivation calls the exit hook, disarms them and leaves the logic's active list. In between
 * the state does no work of its own.
 */
#include "engines/Ov_State.h"

#include "engines/Ov_Logic.h"
#include "logicdefs/StateRep.h"
#include "simobjects/SnapshotStream.h"

Root* Ov_State::getDef() { return definition; }

void Ov_State::bind() { entryPoint = findEntryPoint(); }

void Ov_State::reset()
{
    firstRun = 0;
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
}

void Ov_State::activate(Ov_Event* event, Ov_Base*)
{
    if (disabled)
        return;
    setCurrentEvent(event);
    // A state sends no first run.
    reset();
    onEnter();
    trace(kTraceActive);
    armOutLinks();
    clocks.start("activate");
    clocks.start("start");
    // The logic retraces its active states while the GUI watches it.
    if (Ov_Logic* owner = ownerLogic())
        owner->joinActive(this);
}

int Ov_State::deactivate(int code)
{
    onExit(code);
    rearmEntryPoint(code);
    disarmOutLinks();
    trace(kTraceEnded);
    clocks.start("deactivate");
    clocks.remove("start");
    if (Ov_Logic* owner = ownerLogic())
        owner->leaveActive(this);
    // The event is let go only after rearmEntryPoint, which passes it on to a repeating entry
    // point.
    releaseEvent();
    notify(kNotifyEnd, nullptr);
    return kExitDone;
}

int Ov_State::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    clocks.save(s);
    // Arming and disarming skip the links when this is zero, so it is restored with the state.
    s.writeI32(outLinks);
    return 1;
}

void Ov_State::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    clocks.load(s);
    outLinks = s.readI32();
}
