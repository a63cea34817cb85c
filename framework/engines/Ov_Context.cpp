/*
 * Runs a context from activation to its end: activation resets it, queues it for the knowledge
 * base's cycles and arms its exit point, and deactivation drops what is left and may start it
 * again through its entry point. Rule reactions wait in one pending list, which schedule fills,
 * reschedule adjusts and fireDue drains against whole seconds of simulation time. The clocks are
 * stamped at each of these stages. Both trace methods push monitor records only for an entity that
 * is being watched.
 */
#include "engines/Ov_Context.h"

#include "dbmodel/PointRep.h"
#include "engines/Ov_Knowledge.h"
#include "engines/Ov_Logic.h"
#include "engines/Ov_Node.h"
#include "logicdefs/CntxtRep.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Point.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {

int wholeSeconds() { return static_cast<int>(runContext().simTime); }

Ov_Value* valueOf(Ov_Event* event) { return event ? &event->value : nullptr; }

}  // namespace

Ov_Context::Ov_Context(int id_) : Ov_Base(id_, kTypeContext)
{
    // The qualification is needed because the method owner() of this class hides the timer's field
    // of the same name.
    Ov_Timer::owner = this;
    facts.owner = this;
}

Ov_Context::~Ov_Context()
{
    facts.clear();
    clocks.clear();
}

Root* Ov_Context::getDef() { return definition; }

Ov_Knowledge* Ov_Context::owner() const
{
    // The type tag is checked before the static cast, so the answer is null for a missing
    // knowledge base and for an object of another type; callers test it before use.
    return knowledge && knowledge->type == kTypeKnowledge ? static_cast<Ov_Knowledge*>(knowledge) : nullptr;
}

void Ov_Context::bind()
{
    Ov_Knowledge* k = owner();
    entryNode = k ? pointsFindByKindRef(k->points, kTypeEntryPoint, id) : nullptr;
    auto* exitDef = definition ? dynamic_cast<PointRep*>(definition->getPoint(kTypeExitPoint)) : nullptr;
    exitNode = k && exitDef ? k->findNodeByRef(exitDef->kind, exitDef->id) : nullptr;
}

void Ov_Context::reset()
{
    // A context always runs at its rate once started; only a tree leaf takes the
    // enabled flag from the definition.
    if (definition)
        setRate(static_cast<int>(definition->rate.rate), definition->rate.phase, 1);
    // The first-run notice goes out before the clocks are cleared and before enter, and the flag
    // then drops, so later resets skip it.
    if (firstRun)
        notify(kNotifyFirstRun, valueOf(currentEvent));
    firstRun = 0;
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
}

void resetContexts(const Array<Ov_Context>& list)
{
    for (int i = 0; i < list.count; ++i)
        list.items[i]->reset();
}

void Ov_Context::activate(Ov_Event* event, Ov_Base*)
{
    if (disabled)
        return;
    // Must precede reset, which passes currentEvent to the first-run handler and to enter.
    setCurrentEvent(event);
    reset();
    if (Ov_Knowledge* k = owner())
        k->waitCycle(this);
    trace(kTraceActive);
    if (exitNode && definition && definition->getPoint(kTypeExitPoint))
        exitNode->activate(currentEvent, this);
    // These stamps have to follow reset, which clears every clock.
    clocks.start("activate");
    clocks.start("start");
    ended = 0;
}

int Ov_Context::deactivate(int code)
{
    // Reactions still waiting are discarded first, so none of them carries over into a run that
    // the entry point starts below.
    dropPending();
    trace(kTraceEnded);
    if (entryNode && entryNode->type == kTypeEntryPoint) {
        const PointRep* entryDef = static_cast<Ov_Point*>(entryNode)->definition;
        if (entryDef && entryDef->repeat) {
            // A repeating entry point is armed again after a normal end, but a kill or an abort
            // disables it so that the context does not come back.
            if (code == kExitKill || code == kExitAbort)
                entryNode->disable();
            else
                entryNode->activate(currentEvent, this);
        }
    }
    if (exitNode && definition && definition->getPoint(kTypeExitPoint))
        if (Ov_Knowledge* k = owner())
            k->removeFromWaitLists(exitNode);
    // A kind of 0 means that no end reaction is defined; a kill also suppresses it.
    if (definition && definition->endReaction.kind != 0 && code != kExitKill)
        raiseReaction(&definition->endReaction, 0, nullptr);
    clocks.start("deactivate");
    clocks.remove("start");
    ended = 1;
    releaseEvent();
    return 1;
}

// ---- pending reactions ----

PendingReaction* Ov_Context::findPending(int code) const
{
    for (int i = 0; i < pending.count; ++i)
        if (pending.items[i]->code == code)
            return pending.items[i];
    return nullptr;
}

void Ov_Context::setPending(int code, int due)
{
    // Keeps at most one entry per code: scheduling a waiting rule again moves its due second
    // instead of adding a second firing.
    if (PendingReaction* p = findPending(code)) {
        p->due = due;
        return;
    }
    auto* p = new PendingReaction{due, code};
    // The list keeps the entry only if add succeeds; a refused one is freed here.
    if (!pending.add(p))
        delete p;
}

void Ov_Context::schedule(int code, int delay)
{
    // At time 10 a delay of 3 gives due 13; fireDue still skips it at 13 and fires it at 14.
    const int due = wholeSeconds() + delay;
    // With three rules, codes 0, 1 and 2 all get the same due second, and those already waiting
    // are moved to it.
    if (code == kReactionAll) {
        onScheduleAll(kReactionAll, delay);
        const int rules = definition ? definition->ruleCount() : 0;
        for (int i = 0; i < rules; ++i)
            setPending(i, due);
    } else {
        setPending(code, due);
    }
    clocks.start("start");
}

int Ov_Context::reschedule(int code, int delay)
{
    // Never creates an entry: a code that is not waiting answers 0 and the list stays as it was.
    PendingReaction* p = findPending(code);
    if (!p)
        return 0;
    p->due = wholeSeconds() + delay;
    return 1;
}

// A reaction due at second t fires once the simulation time has reached t + 1. A
// reaction may schedule others: the walk re-reads the list.
void Ov_Context::fireDue(int now)
{
    for (int i = 0; i < pending.count;) {
        PendingReaction* p = pending.items[i];
        if (p->due >= now) {
            ++i;
            continue;
        }
        const int code = p->code;
        // The entry leaves the list before its reaction runs, so a reaction that schedules its own
        // code gets a new entry. The index stays put because the next entry moves into this place.
        pending.removeAt(i, 1);
        if (code == kReactionAll)
            reset();
        else
            onReaction(code);
    }
}

void Ov_Context::runPending()
{
    const int now = wholeSeconds();
    // Facts expire first, so the reactions fired next work on the fact base as it stands at this
    // second.
    facts.expire(now);
    fireDue(now);
    clocks.start("activate");
}

void Ov_Context::firePending() { fireDue(wholeSeconds()); }

void Ov_Context::dropPending() { pending.clear(1); }

// ---- monitor traces ----

void Ov_Context::trace(int mode)
{
    Ov_Knowledge* k = owner();
    if (!k || !k->watches(entity))
        return;
    // A context that has ended is left out when traces are repeated.
    if (mode == kTraceRetrace && ended)
        return;
    const int second = traceSecond(*this, mode);
    if (second < 0)
        return;
    MonitorTrace r;
    r.time = second;
    r.objectType = kTypeContext;
    r.kind = kMonitorKindKnowledge;
    r.scenario = scenario ? scenario->defName() : "";
    r.entity = entity->defName();
    r.owner = k->traceBehaviourName();
    r.object = defName();
    r.value = mode;
    r.extra = k->defName();
    runContext().monitor->push(r);
}

void Ov_Context::traceRule(const char* text, int value)
{
    Ov_Knowledge* k = owner();
    if (!k || !guiWatches(entity))
        return;
    MonitorTrace r;
    r.time = wholeSeconds();
    r.objectType = kTypeRule;
    r.kind = kMonitorKindKnowledge;
    r.scenario = scenario ? scenario->defName() : "";
    r.entity = entity->defName();
    r.owner = k->traceBehaviourName();
    r.object = text ? text : "";
    r.value = value;
    r.extra = k->defName();
    runContext().monitor->push(r);
}

// ---- snapshot: the pending reactions are not kept ----

int Ov_Context::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    Ov_Timer::save(s);
    Ov_CycleRate::save(s);
    clocks.save(s);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Context::load(SnapshotStream& s)
{
    // Reads the parts in the order in which save wrote them; changing one side alone would misread
    // the stream.
    Ov_Base::load(s);
    Ov_Timer::load(s);
    Ov_CycleRate::load(s);
    clocks.load(s);
    notify(kNotifyLoaded, nullptr);
}

void Ov_Context::relink() { notify(kNotifyRelinked, nullptr); }
