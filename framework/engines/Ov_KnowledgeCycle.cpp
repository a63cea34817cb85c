// The knowledge base's wait lists, the passes of one engine step and the dispatch of
// events and facts to the waiting points.
//
// Every walk goes by index and re-reads the list's length: a point that fires may make
// others join or leave any list at once. The step's passes pass by what joined during
// this tick; the dispatches take what waits whatever its stamp.
#include <cstring>

#include "engines/Ov_Knowledge.h"
#include "engines/Ov_Logic.h"
#include "engines/WaitListWalk.h"
#include "foundation/StringSearch.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/RunContext.h"

namespace {

bool isPoint(const Ov_Base* o) { return o->type == kTypeEntryPoint || o->type == kTypeExitPoint; }

}  // namespace

using namespace waitlist;

void Ov_Knowledge::fired(int result)
{
    if (result == kExitAbort)
        abortFlag = 1;
}

// ---- joining and leaving ----

int Ov_Knowledge::join(KArray<Ov_Base>& list, Ov_Base* node)
{
    if (!node)
        return 0;
    node->stampNextCycle();
    return list.add(node, 1);
}

int Ov_Knowledge::waitCycle(Ov_Base* node) { return join(cycleWait, node); }

int Ov_Knowledge::waitEvent(Ov_Base* node) { return join(eventWait, node); }

int Ov_Knowledge::waitFact(Ov_Base* node) { return join(factWait, node); }

int Ov_Knowledge::waitCondition(Ov_Base* node) { return join(condWait, node); }

int Ov_Knowledge::waitTime(Ov_Timer* timer)
{
    if (!timer || !timer->owner)
        return 0;
    return joinTimeList(timeWait, timer);
}

void Ov_Knowledge::removeFromWaitLists(Ov_Base* node)
{
    if (!node)
        return;
    eventWait.remove(node, 0);
    factWait.remove(node, 0);
    condWait.remove(node, 0);
    cycleWait.remove(node, 0);
    for (int i = timeWait.count - 1; i >= 0; --i)
        if (timeWait.items[i]->owner == node)
            timeWait.removeAt(i, 0);
}

void Ov_Knowledge::emptyWaitLists()
{
    cycleWait.removeAll();
    eventWait.removeAll();
    factWait.removeAll();
    condWait.removeAll();
    timeWait.removeAll();
}

// ---- the engine step ----

int Ov_Knowledge::runCycle(int cycleNumber)
{
    if (cycleNumber != lastCycle) {
        lastCycle = cycleNumber;
        if (runContext().monitor && guiWatches(entity))
            retraceCounter = 3;
        if (timeWait.count)
            timePass();
        if (factWait.count)
            factPass();
    }
    if (condWait.count)
        conditionPass();
    if (cycleWait.count)
        cyclePass();
    if (facts.count() && facts.lastExpiryCycle != cycleNumber)
        facts.expire(cycleNumber);
    const int r = userCycle();
    if (retraceCounter > 0)
        --retraceCounter;
    return abortFlag ? kExitAbort : r;
}

void Ov_Knowledge::timePass()
{
    // Wake times and the simulation time compare as 32-bit floats.
    const float now = static_cast<float>(runContext().simTime);
    const int32_t counter = runContext().tickCount;
    for (int i = 0; i < timeWait.count;) {
        Ov_Timer* timer = timeWait.items[i];
        if (timer->deadline > now)
            break;
        Ov_Base* node = timer->owner;
        if (!isDue(node, counter) || !isPoint(node)) {
            ++i;
            continue;
        }
        fired(static_cast<Ov_Point*>(node)->fire());
        i = leave(timeWait, i, timer);
    }
}

void Ov_Knowledge::factPass()
{
    for (int i = 0; i < factWait.count;) {
        Ov_Base* node = factWait.items[i];
        if (node->disabled || !isPoint(node)) {
            ++i;
            continue;
        }
        auto* p = static_cast<Ov_Point*>(node);
        if (!p->isFact(p->triggerNames())) {
            ++i;
            continue;
        }
        fired(p->fire());
        i = leave(factWait, i, node);
    }
    factWait.changes = 0;
}

void Ov_Knowledge::conditionPass()
{
    const int32_t counter = runContext().tickCount;
    const double now = runContext().simTime;
    for (int i = 0; i < condWait.count;) {
        Ov_Base* node = condWait.items[i];
        if (!isDue(node, counter) || !isPoint(node)) {
            ++i;
            continue;
        }
        auto* p = static_cast<Ov_Point*>(node);
        if (!p->active || !p->check()) {
            ++i;
            continue;
        }
        const int holds = p->step();
        evaluated(p, now);
        if (!holds) {
            i = stay(condWait, i, node);
            continue;
        }
        fired(p->fire());
        i = leave(condWait, i, node);
    }
}

void Ov_Knowledge::cyclePass()
{
    const int32_t counter = runContext().tickCount;
    const double now = runContext().simTime;
    for (int i = 0; i < cycleWait.count;) {
        Ov_Base* node = cycleWait.items[i];
        if (!isDue(node, counter)) {
            ++i;
            continue;
        }
        if (node->type == kTypeContext) {
            auto* c = static_cast<Ov_Context*>(node);
            if (retraceCounter > 0)
                c->trace(kTraceRetrace);
            if (!c->check()) {
                ++i;
                continue;
            }
            const int r = c->userCycle();
            evaluated(c, now);
            if (r == kExitWait) {
                i = stay(cycleWait, i, node);
                continue;
            }
            c->deactivate(r);
            fired(r);
            i = leave(cycleWait, i, node);
        } else if (node->type == kTypeEntryPoint) {
            fired(static_cast<Ov_Point*>(node)->fire());
            i = leave(cycleWait, i, node);
        } else {
            // Exit points that joined the list wait there.
            ++i;
        }
    }
}

// ---- dispatch ----

void Ov_Knowledge::dispatchEvent(Ov_Event* event, int, Ov_Base*)
{
    if (!event || !event->name[0] || disabled)
        return;
    event->retain();  // a firing may release what it was given before the walk ends
    const EventNames copied(*event);
    const int count = copied.count;
    const auto& names = copied.names;
    for (int n = count - 1; n >= 0; --n) {
        for (int i = 0; i < eventWait.count;) {
            Ov_Base* node = eventWait.items[i];
            if (node->disabled || !isPoint(node)) {
                ++i;
                continue;
            }
            auto* p = static_cast<Ov_Point*>(node);
            if (!strMatchList(p->triggerNames(), names[n], ',') || !p->accepts(event)) {
                ++i;
                continue;
            }
            logEvent(event, this);
            fired(p->fireWith(event));
            i = leave(eventWait, i, node);
        }
    }
    event->release();
}

void Ov_Knowledge::dispatchFact(Ov_Fact* fact, int scope, Ov_Base*)
{
    if (!fact || !fact->name[0] || disabled)
        return;
    // The dispatch holds the fact to its end, even when the store discards it.
    fact->retain();
    if (scope == kScopeKnowledge) {
        fact->retain();
        facts.assertFact(fact);
    }
    for (int i = 0; i < factWait.count;) {
        Ov_Base* node = factWait.items[i];
        if (node->disabled || !isPoint(node)) {
            ++i;
            continue;
        }
        auto* p = static_cast<Ov_Point*>(node);
        if (!strMatchList(p->triggerNames(), fact->name, ',') || !p->accepts(fact)) {
            ++i;
            continue;
        }
        logFact(fact, this);
        fired(p->fireWith(fact));
        i = leave(factWait, i, node);
    }
    fact->release();
}
