/*
 * Starts a watcher whose definition is not disabled by taking over the event, resetting its rate
 * and text and joining its logic's Cycle Wait List; from then on each cycle counts a run and
 * stamps its time.
 */
#include "engines/Ov_Watcher.h"

#include <cstdio>

#include "engines/Ov_Logic.h"
#include "logicdefs/WatchRep.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

Root* Ov_Watcher::getDef() { return definition; }

void Ov_Watcher::reset()
{
    // Without a definition the rate keeps its values, and the steps below still run.
    if (definition)
        setRate(static_cast<int>(definition->rate.rate), definition->rate.phase, definition->rate.active);
    firstRun = 0;
    enter(currentEvent);
    text[0] = '\0';
}

void Ov_Watcher::activate(Ov_Event* event, Ov_Base*)
{
    // The definition's flag decides; the node's own is not asked.
    if (definition && definition->disabled)
        return;
    setCurrentEvent(event);
    reset();
    Ov_Logic* owner = ownerLogic();
    if (owner)
        owner->waitCycle(this);
}

int Ov_Watcher::deactivate(int)
{
    trace(kTraceEnded);
    return kExitDone;
}

int Ov_Watcher::cycle()
{
    ++runs;
    lastRun = runContext().simTime;
    return 0;
}

void Ov_Watcher::setValue(int value) { std::snprintf(text, sizeof text, "%d", value); }

int Ov_Watcher::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    Ov_CycleRate::save(s);
    s.writeString(text);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Watcher::load(SnapshotStream& s)
{
    // The reads follow save's order of base, rate and text, as the stream is sequential.
    Ov_Base::load(s);
    Ov_CycleRate::load(s);
    s.readString(text, sizeof text);
    notify(kNotifyLoaded, nullptr);
}
