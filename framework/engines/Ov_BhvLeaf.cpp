/*
 * Takes a behaviour-tree leaf through activation, tracing, end and snapshots. Activation stores
 * the event, resets the leaf and puts it on the run list; the end stops its clock and releases the
 * event but leaves it listed.
 */
#include "engines/Ov_BhvLeaf.h"

#include <cstdio>

#include "engines/Ov_Logic.h"
#include "engines/Ov_Node.h"
#include "logicdefs/BhvTreeNode.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

Ov_BhvLeaf::Ov_BhvLeaf(int id_, KArray<Ov_Base>* runList_) : Ov_BhvNode(id_, runList_) { Ov_Timer::owner = this; }

void Ov_BhvLeaf::reset()
{
    // Unlike a context, a leaf takes its enabled flag from the definition's mode word.
    if (definition)
        setRate(static_cast<int>(definition->rate.rate), definition->rate.phase, definition->rate.active);
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
}

void Ov_BhvLeaf::activate(Ov_Event* event, Ov_Base*)
{
    // The first activation is told even to a disabled leaf.
    if (firstRun)
        notify(kNotifyFirstRun, nullptr);
    firstRun = 0;
    if (disabled)
        return;
    setCurrentEvent(event);
    // Has to come before the clocks are started below, since a leaf's reset clears them.
    reset();
    // A leaf activated again is still on the list from its last run, so it is added only if
    // absent.
    if (runList && !runList->contains(this) && !runList->add(this))
        std::fputs("Array allocation error! No more memory!\n", stderr);
    trace(kTraceActive);
    clocks.start("activate");
    clocks.start("start");
}

int Ov_BhvLeaf::deactivate(int)
{
    trace(kTraceEnded);
    clocks.start("deactivate");
    clocks.remove("start");
    releaseEvent();
    notify(kNotifyEnd, nullptr);
    return 1;
}

void Ov_BhvLeaf::trace(int mode)
{
    const RunContext& rc = runContext();
    // Only the one node in focus is traced, and only while the GUI watches its entity.
    if (!entity || !guiWatches(entity) || rc.focusedKind != kTypeBhvNode || rc.focusedObject != this)
        return;
    const int second = traceSecond(*this, mode);
    // A negative second means there is nothing to send for this mode.
    if (second < 0)
        return;
    MonitorTrace r;
    r.time = second;
    r.objectType = definition ? definition->kind : kTypeBhvNode;
    r.kind = kScopeBhvTree;
    r.scenario = scenario ? scenario->defName() : "";
    r.entity = entity->defName();
    r.object = defName();
    r.value = mode;
    rc.monitor->push(r);
}

// The order of the parts is the snapshot's format: load reads them back in the same order, and a
// change to one needs the same change in the other.
int Ov_BhvLeaf::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    Ov_Timer::save(s);
    Ov_CycleRate::save(s);
    clocks.save(s);
    s.writeI32(paused);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_BhvLeaf::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    Ov_Timer::load(s);
    Ov_CycleRate::load(s);
    clocks.load(s);
    paused = s.readI32();
    notify(kNotifyLoaded, nullptr);
}

void Ov_BhvLeaf::relink() { notify(kNotifyRelinked, nullptr); }
