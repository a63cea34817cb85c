// The logic's wait lists, the passes of one engine step and the dispatch of events and
// facts to the waiting nodes.
//
// Every walk goes by index and re-reads the list's length: a node that runs may make
// others join or leave any list at once. A node that joined during this tick is stamped
// for the next one and is passed by, as is a disabled node; both stay where they are.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dbmodel/PointRep.h"
#include "dbmodel/SimOutLog.h"
#include "engines/Ov_Logic.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringSearch.h"
#include "logicdefs/GroupRep.h"
#include "logicdefs/LogkRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/RunContext.h"

namespace {

double simTime() { return runContext().simTime; }

// The entry a step just handled leaves its list: at its index when it is still there,
// else wherever the step moved it. The walk goes on at the same index.
template <class T>
int leave(Array<T>& list, int index, T* entry)
{
    if (index < list.count && list.items[index] == entry)
        list.removeAt(index, 0);
    else if (list.contains(entry))
        list.remove(entry, 0, 1);
    return index;
}

// The entry stays: the walk goes on after it, or at the same index when the step took
// it out of the list itself.
template <class T>
int stay(const Array<T>& list, int index, const T* entry)
{
    return index < list.count && list.items[index] == entry ? index + 1 : index;
}

// Takes the entry at the index out, keeping the order, without visiting the entries
// before it.
template <class T>
void eraseAt(Array<T>& list, int index)
{
    std::copy(list.items + index + 1, list.items + list.count, list.items + index);
    list.items[--list.count] = nullptr;
    ++list.changes;
}

template <class T>
int indexIn(const Array<T>& list, const T* entry)
{
    T* const* begin = list.items;
    T* const* end = begin + list.count;
    T* const* at = std::find(begin, end, entry);
    return at == end ? -1 : static_cast<int>(at - list.items);
}

// The index of a listed timer: the list is in wake-time order, so it sits among the
// timers of its wake time unless its wake time changed while it was listed; -1 when
// it is not listed.
int timerIndex(const Array<Ov_Timer>& list, const Ov_Timer* timer)
{
    int lo = 0, hi = list.count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (list.items[mid]->deadline < timer->deadline)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (int i = lo; i < list.count && list.items[i]->deadline == timer->deadline; ++i)
        if (list.items[i] == timer)
            return i;
    return indexIn(list, timer);
}

// The timer's owner keeps its mark in step with the list.
void markTime(const Ov_Timer* timer, int listed)
{
    if (Ov_Node* node = flowNode(timer->owner); node && nodeTimer(node) == timer)
        node->timeListed = static_cast<int8_t>(listed);
}

// leave for the Time Wait List.
int leaveTime(Array<Ov_Timer>& list, int index, Ov_Timer* timer)
{
    if (index < list.count && list.items[index] == timer) {
        eraseAt(list, index);
        markTime(timer, 0);
    } else if (const int at = timerIndex(list, timer); at >= 0) {
        eraseAt(list, at);
        markTime(timer, 0);
    }
    return index;
}

void evaluated(Ov_CycleRate* rate, double now)
{
    ++rate->runs;
    rate->lastRun = now;
}

// A node that joined in this tick, or a disabled one, is passed by. The counter is read
// once per walk: only the Immediate pass moves it, and not while another walk runs.
inline bool isDue(const Ov_Base* node, int32_t counter) { return node->stamp <= counter && !node->disabled; }

void logEvent(const Ov_Event* event, Ov_Base* by)
{
    if (Ov_Timeline* line = runContext().timeline)
        line->logEvent(event, by);
}

void logFact(const Ov_Fact* fact, Ov_Base* by)
{
    if (Ov_Timeline* line = runContext().timeline)
        line->logFact(fact, by);
}

}  // namespace

int Ov_Logic::due(const Ov_Base* node) const { return isDue(node, runContext().tickCount) ? 1 : 0; }

// A repeating entry point of a group definition that allows several instances keeps
// waiting and starts a new instance at every firing; the copies made for the instances
// do not.
int Ov_Logic::isPersistentEntryPoint(const Ov_Point* point) const
{
    if (point->type != kTypeEntryPoint || !point->definition || !point->definition->repeat)
        return 0;
    auto* group = dynamic_cast<const GroupRep*>(point->definition->owner);
    return group && group->multipleInstances && !group->instanceCopy ? 1 : 0;
}

// ---- joining and leaving ----

int Ov_Logic::join(KArray<Ov_Base>& list, Ov_Base* node)
{
    if (!node)
        return 0;
    node->stampNextCycle();
    return list.add(node, 1);
}

int Ov_Logic::waitCycle(Ov_Base* node) { return join(cycleWait, node); }

int Ov_Logic::waitEvent(Ov_Base* node) { return join(eventWait, node); }

int Ov_Logic::waitFact(Ov_Base* node) { return join(factWait, node); }

int Ov_Logic::waitCondition(Ov_Base* node) { return join(condWait, node); }

int Ov_Logic::waitImmediate(Ov_Base* node)
{
    if (!node)
        return 0;
    if (join(immediate, node))
        return 1;
    reportProblem(node->defName());
    return 0;
}

void Ov_Logic::reportProblem(const char* nodeName)
{
    constexpr int kSize = 100;
    char* text = strGetNew(kSize);
    std::snprintf(text, kSize, "Logic <%s> problem:\nCannot Immediate <%s>\n", defName(), nodeName ? nodeName : "");
    if (FILE* log = simOutLog())
        std::fputs(text, log);
    if (ControllerLink* c = runContext().controller)
        c->postMessage("Warning", text);
}

// After every timer of the same wake time: the list is in order, so a binary search
// finds the place without visiting the timers before it.
int Ov_Logic::insertTimer(Ov_Timer* timer)
{
    int lo = 0, hi = timeWait.count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (timeWait.items[mid]->deadline > timer->deadline)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo < timeWait.count ? timeWait.insertAt(lo, timer) : timeWait.add(timer);
}

// Equal wake times keep their order: a step back after every swap, never a jump.
void Ov_Logic::restoreTimeOrder()
{
    for (int i = 0; i + 1 < timeWait.count;) {
        if (timeWait.items[i + 1]->deadline < timeWait.items[i]->deadline) {
            timeWait.swap(i, i + 1);
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
}

int Ov_Logic::waitTime(Ov_Timer* timer)
{
    if (!timer || !timer->owner)
        return 0;
    Ov_Base* node = timer->owner;
    node->stampNextCycle();
    Ov_Node* marked = flowNode(node);
    if (node->type == kTypeSynchro || node->type == kTypeSplitter || node->type == kTypeDelay)
        joinActive(node);
    const bool own = marked && nodeTimer(node) == timer;
    if ((!own || marked->timeListed) && indexIn(timeWait, timer) >= 0) {
        restoreTimeOrder();
        return 0;
    }
    if (own)
        marked->timeListed = 1;
    return insertTimer(timer);
}

void Ov_Logic::removeTimerOf(Ov_Base* node)
{
    // A node's own timer is listed only while the node is marked.
    Ov_Node* marked = flowNode(node);
    if (Ov_Timer* own = nodeTimer(node); marked && own && own->owner == node) {
        if (marked->timeListed) {
            if (const int at = timerIndex(timeWait, own); at >= 0)
                eraseAt(timeWait, at);
            marked->timeListed = 0;
        }
        return;
    }
    for (int i = timeWait.count - 1; i >= 0; --i)
        if (timeWait.items[i]->owner == node)
            timeWait.removeAt(i, 0);
}

void Ov_Logic::joinActive(Ov_Base* node)
{
    if (!node)
        return;
    // Only a node marked as listed, or one that keeps no mark, is searched for.
    Ov_Node* marked = flowNode(node);
    if (marked && !marked->activeListed)
        echoList.add(node);
    else
        echoList.add(node, 1);
    if (marked)
        marked->activeListed = 1;
}

void Ov_Logic::leaveActive(Ov_Base* node)
{
    Ov_Node* marked = flowNode(node);
    if (marked && !marked->activeListed)
        return;
    if (const int at = indexIn(echoList, node); at >= 0)
        eraseAt(echoList, at);
    if (marked)
        marked->activeListed = 0;
}

void Ov_Logic::markListed()
{
    for (int i = 0; i < timeWait.count; ++i)
        markTime(timeWait.items[i], 1);
    for (int i = 0; i < echoList.count; ++i)
        if (Ov_Node* node = flowNode(echoList.items[i]))
            node->activeListed = 1;
}

void Ov_Logic::removeFromWaitLists(Ov_Base* node)
{
    if (!node)
        return;
    eventWait.remove(node, 0);
    cycleWait.remove(node, 0);
    factWait.remove(node, 0);
    condWait.remove(node, 0);
    leaveActive(node);
    immediate.remove(node, 0);
    removeTimerOf(node);
}

void Ov_Logic::withdrawNode(Ov_Base* node)
{
    if (!node)
        return;
    if (node->type == kTypeTask)
        node->deactivate(kExitKill);
    removeFromWaitLists(node);
}

// A synchro whose exit point fires joins its branches whatever its condition.
int Ov_Logic::finishTarget(Ov_Base* target)
{
    if (target->type == kTypeSynchro)
        return static_cast<Ov_Synchro*>(target)->fire() == kExitAbort ? kExitAbort : kExitDone;
    target->deactivate(kExitDone);
    return kExitDone;
}

void Ov_Logic::emptyWaitLists()
{
    cycleWait.removeAll();
    eventWait.removeAll();
    factWait.removeAll();
    condWait.removeAll();
    for (int i = 0; i < timeWait.count; ++i)
        markTime(timeWait.items[i], 0);
    for (int i = 0; i < echoList.count; ++i)
        if (Ov_Node* node = flowNode(echoList.items[i]))
            node->activeListed = 0;
    timeWait.removeAll();
    echoList.removeAll();
    immediate.removeAll();
}

// ---- the engine step ----

int Ov_Logic::runCycle(int cycleNumber)
{
    if (cycleNumber != lastCycle) {
        lastCycle = cycleNumber;
        if (watchedByGui())
            retraceCounter = 3;
        if (timeWait.count)
            timePass();
        if (factWait.count)
            factPass();
        if (retraceCounter)
            retraceActive();
        // A group's facts expire while it runs.
        for (int i = 0; i < runningGroups.count; ++i) {
            runningGroups.items[i]->trace(kTraceActive);
            runningGroups.items[i]->cycle();
        }
    }
    if (condWait.count)
        conditionPass();
    if (cycleWait.count)
        cyclePass();
    if (immediate.count)
        immediatePass();
    facts.expire(cycleNumber);
    const int r = userCycle();
    if (retraceCounter)
        --retraceCounter;
    return abortFlag ? kExitAbort : r;
}

void Ov_Logic::retraceActive()
{
    for (int i = 0; i < echoList.count; ++i) {
        Ov_Base* node = echoList.items[i];
        const int type = node->type;
        if (due(node) && (type == kTypeState || type == kTypeSplitter || type == kTypeDelay || type == kTypeSynchro))
            node->trace(kTraceRetrace);
    }
}

void Ov_Logic::timePass()
{
    // Wake times and the simulation time compare as 32-bit floats.
    const float now = static_cast<float>(simTime());
    const int32_t counter = runContext().tickCount;
    bool rearmed = false;
    for (int i = 0; i < timeWait.count;) {
        Ov_Timer* timer = timeWait.items[i];
        if (timer->deadline > now)
            break;
        Ov_Base* node = timer->owner;
        if (!isDue(node, counter)) {
            ++i;
            continue;
        }
        switch (node->type) {
        case kTypeEntryPoint:
        case kTypeExitPoint: {
            auto* p = static_cast<Ov_Point*>(node);
            if (p->fire() == kExitAbort)
                abortFlag = 1;
            if (isPersistentEntryPoint(p)) {
                p->rearm();
                rearmed = true;
                i = stay(timeWait, i, timer);
            } else {
                i = leaveTime(timeWait, i, timer);
            }
            break;
        }
        case kTypeLink: {
            auto* link = static_cast<Ov_Link*>(node);
            const int r = link->fire();
            i = leaveTime(timeWait, i, timer);
            link->deactivate(r);
            break;
        }
        case kTypeSplitter:
        case kTypeSynchro: {
            const int r = node->type == kTypeSplitter ? static_cast<Ov_Splitter*>(node)->fire()
                                                      : static_cast<Ov_Synchro*>(node)->fire();
            if (r == kExitAbort)
                abortFlag = 1;
            i = leaveTime(timeWait, i, timer);
            leaveActive(node);
            break;
        }
        case kTypeDelay:
            if (static_cast<Ov_Delay*>(node)->fire() == kExitAbort)
                abortFlag = 1;
            i = leaveTime(timeWait, i, timer);
            removeFromWaitLists(node);
            break;
        default: ++i; break;
        }
    }
    // The entries re-armed on their way take their places once the walk is over.
    if (rearmed)
        restoreTimeOrder();
}

void Ov_Logic::factPass()
{
    const int32_t counter = runContext().tickCount;
    for (int i = 0; i < factWait.count;) {
        Ov_Base* node = factWait.items[i];
        if (!isDue(node, counter)) {
            ++i;
            continue;
        }
        switch (node->type) {
        case kTypeEntryPoint:
        case kTypeExitPoint: {
            auto* p = static_cast<Ov_Point*>(node);
            if (!p->isFact(p->triggerNames())) {
                ++i;
                break;
            }
            if (p->fire() == kExitAbort)
                abortFlag = 1;
            i = isPersistentEntryPoint(p) ? stay(factWait, i, node) : leave(factWait, i, node);
            break;
        }
        case kTypeLink: {
            auto* link = static_cast<Ov_Link*>(node);
            if (!link->isFact(link->triggerNames())) {
                ++i;
                break;
            }
            const int r = link->fire();
            i = leave(factWait, i, node);
            link->deactivate(r);
            break;
        }
        case kTypeDelay: {
            auto* delay = static_cast<Ov_Delay*>(node);
            if (!delay->isFact(delay->triggerNames())) {
                ++i;
                break;
            }
            if (delay->fire() == kExitAbort)
                abortFlag = 1;
            i = leave(factWait, i, node);
            removeFromWaitLists(delay);
            break;
        }
        default: ++i; break;
        }
    }
}

void Ov_Logic::conditionPass()
{
    const int32_t counter = runContext().tickCount;
    const double now = simTime();
    for (int i = 0; i < condWait.count;) {
        Ov_Base* node = condWait.items[i];
        if (!isDue(node, counter)) {
            ++i;
            continue;
        }
        switch (node->type) {
        case kTypeEntryPoint:
        case kTypeExitPoint: {
            auto* p = static_cast<Ov_Point*>(node);
            if (!p->active || !p->check()) {
                ++i;
                break;
            }
            const int holds = p->testCondition();
            evaluated(p, now);
            if (!holds) {
                i = stay(condWait, i, node);
                break;
            }
            if (p->fire() == kExitAbort)
                abortFlag = 1;
            i = isPersistentEntryPoint(p) ? stay(condWait, i, node) : leave(condWait, i, node);
            break;
        }
        case kTypeLink: {
            auto* link = static_cast<Ov_Link*>(node);
            if (!link->active || !link->check()) {
                ++i;
                break;
            }
            const int holds = link->condition();
            evaluated(link, now);
            if (!holds) {
                i = stay(condWait, i, node);
                break;
            }
            const int r = link->fire();
            i = leave(condWait, i, node);
            link->deactivate(r);
            break;
        }
        case kTypeDelay: {
            auto* delay = static_cast<Ov_Delay*>(node);
            if (retraceCounter)
                delay->trace(kTraceRetrace);
            if (!delay->active || !delay->check()) {
                i = stay(condWait, i, node);
                break;
            }
            const int holds = delay->condition();
            evaluated(delay, now);
            if (!holds) {
                i = stay(condWait, i, node);
                break;
            }
            if (delay->fire() == kExitAbort)
                abortFlag = 1;
            i = leave(condWait, i, node);
            removeFromWaitLists(delay);
            break;
        }
        case kTypeChoice:
            if (static_cast<Ov_Choice*>(node)->evaluate() == kExitAbort)
                abortFlag = 1;
            i = leave(condWait, i, node);
            removeFromWaitLists(node);
            break;
        case kTypeSynchro: {
            auto* synchro = static_cast<Ov_Synchro*>(node);
            if (retraceCounter)
                synchro->trace(kTraceRetrace);
            if (!synchro->condition()) {
                i = stay(condWait, i, node);
                break;
            }
            i = leave(condWait, i, node);
            if (const int delay = synchro->delaySeconds()) {
                synchro->deadline = static_cast<float>(static_cast<int>(simTime()) + delay);
                waitTime(synchro);
            } else if (synchro->fire() == kExitAbort) {
                abortFlag = 1;
            }
            break;
        }
        default: ++i; break;
        }
    }
}

void Ov_Logic::cyclePass()
{
    const int32_t counter = runContext().tickCount;
    const double now = simTime();
    for (int i = 0; i < cycleWait.count;) {
        Ov_Base* node = cycleWait.items[i];
        if (!isDue(node, counter)) {
            ++i;
            continue;
        }
        switch (node->type) {
        case kTypeTask: {
            auto* task = static_cast<Ov_Task*>(node);
            if (retraceCounter)
                task->trace(kTraceRetrace);
            const bool rated = task->active != 0;
            if (rated && !task->check()) {
                ++i;
                break;
            }
            const int r = task->cycle();
            evaluated(task, now);
            if (r != kExitWait) {
                if (task->deactivate(r) == kExitAbort)
                    abortFlag = 1;
                i = leave(cycleWait, i, node);
            } else if (!rated) {
                // Without a rate a task runs once per activation.
                i = leave(cycleWait, i, node);
            } else {
                i = stay(cycleWait, i, node);
            }
            break;
        }
        case kTypeAction: {
            auto* action = static_cast<Ov_Action*>(node);
            const int r = action->run();
            if (r == kExitWait) {
                i = stay(cycleWait, i, node);
                break;
            }
            if (action->deactivate(r) == kExitAbort)
                abortFlag = 1;
            i = leave(cycleWait, i, node);
            break;
        }
        case kTypeEntryPoint:
            if (static_cast<Ov_Point*>(node)->fire() == kExitAbort)
                abortFlag = 1;
            i = leave(cycleWait, i, node);
            break;
        case kTypeDelay: {
            auto* delay = static_cast<Ov_Delay*>(node);
            if (!delay->active || !delay->check()) {
                ++i;
                break;
            }
            const int r = delay->fire();
            evaluated(delay, now);
            if (r == kExitAbort)
                abortFlag = 1;
            i = leave(cycleWait, i, node);
            removeFromWaitLists(delay);
            break;
        }
        case kTypeLink: {
            auto* link = static_cast<Ov_Link*>(node);
            if (!link->active || !link->check()) {
                ++i;
                break;
            }
            link->fire();
            evaluated(link, now);
            i = leave(cycleWait, i, node);
            removeFromWaitLists(link);
            break;
        }
        case kTypeWatcher: {
            auto* watcher = static_cast<Ov_Watcher*>(node);
            const bool rated = watcher->active != 0;
            if (rated && !watcher->check()) {
                ++i;
                break;
            }
            if (watcher->condition())
                watcher->trace(kTraceRetrace);
            else
                watcher->deactivate(kExitDone);
            evaluated(watcher, now);
            i = rated ? stay(cycleWait, i, node) : leave(cycleWait, i, node);
            break;
        }
        case kTypeSplitter:
            if (static_cast<Ov_Splitter*>(node)->fire() == kExitAbort)
                abortFlag = 1;
            i = leave(cycleWait, i, node);
            break;
        default: ++i; break;
        }
    }
}

void Ov_Logic::immediatePass()
{
    // Nodes queued during the pass are stamped two ahead: their first turn is two ticks on.
    RunContext& rc = runContext();
    ++rc.tickCount;
    for (int i = 0; i < immediate.count;) {
        Ov_Base* node = immediate.items[i];
        if (node->disabled) {
            ++i;
            continue;
        }
        int r;
        switch (node->type) {
        case kTypeAction: r = static_cast<Ov_Action*>(node)->run(); break;
        case kTypeChoice: r = static_cast<Ov_Choice*>(node)->evaluate(); break;
        case kTypeSplitter: r = static_cast<Ov_Splitter*>(node)->fire(); break;
        default: ++i; continue;
        }
        // A choice or splitter ends itself: its answer 2 is the end of its branch.
        if (r == kExitAbort && node->type != kTypeAction)
            abortFlag = 1;
        if (node->deactivate(r) == kExitAbort)
            abortFlag = 1;
        i = stay(immediate, i, node);
    }
    immediate.removeAll();
    --rc.tickCount;
}

// ---- dispatch ----

// The walk of a dispatch: every node of the list that waits for the name takes the
// event or fact when it accepts it; a point fires with it, a link fires and ends, a
// delay fires. Each one that took it leaves the list, except a persistent entry point.
void Ov_Logic::offer(KArray<Ov_Base>& list, Ov_Event* item, const char* name, Ov_Base* group, bool isFact)
{
    const int32_t counter = runContext().tickCount;
    auto log = [&] {
        if (isFact)
            logFact(static_cast<Ov_Fact*>(item), this);
        else
            logEvent(item, this);
    };
    for (int i = 0; i < list.count;) {
        Ov_Base* node = list.items[i];
        if (!isDue(node, counter) || (group && !node->isAncestor(group))) {
            ++i;
            continue;
        }
        switch (node->type) {
        case kTypeEntryPoint:
        case kTypeExitPoint: {
            auto* p = static_cast<Ov_Point*>(node);
            if (!strMatchList(p->triggerNames(), name, ',') || !p->accepts(item)) {
                ++i;
                break;
            }
            log();
            if (p->fireWith(item) == kExitAbort)
                abortFlag = 1;
            i = isPersistentEntryPoint(p) ? stay(list, i, node) : leave(list, i, node);
            break;
        }
        case kTypeLink: {
            auto* link = static_cast<Ov_Link*>(node);
            if (!strMatchList(link->triggerNames(), name, ',') || !link->accepts(item)) {
                ++i;
                break;
            }
            log();
            link->setCurrentEvent(item);
            const int r = link->fire();
            i = leave(list, i, node);
            link->deactivate(r);
            break;
        }
        case kTypeDelay: {
            auto* delay = static_cast<Ov_Delay*>(node);
            if (!strMatchList(delay->triggerNames(), name, ',') || !delay->accepts(item)) {
                ++i;
                break;
            }
            log();
            delay->setCurrentEvent(item);
            if (delay->fire() == kExitAbort)
                abortFlag = 1;
            i = leave(list, i, node);
            removeFromWaitLists(delay);
            break;
        }
        default: ++i; break;
        }
    }
}

void Ov_Logic::dispatchEvent(Ov_Event* event, int, Ov_Base* group)
{
    if (!event || !event->name[0] || disabled)
        return;
    event->retain();  // a firing may release what it was given before the walk ends
    const EventNames copied(*event);
    const int count = copied.count;
    const auto& names = copied.names;
    for (int n = count - 1; n >= 0; --n)
        offer(eventWait, event, names[n], group, false);
    event->release();
}

void Ov_Logic::dispatchFact(Ov_Fact* fact, int mode, Ov_Base* group)
{
    if (!fact || !fact->name[0] || disabled)
        return;
    // The dispatch holds the fact to its end, even when the store discards it.
    fact->retain();
    if (mode == 3) {
        fact->retain();
        facts.assertFact(fact);
    }
    offer(factWait, fact, fact->name, group, true);
    fact->release();
}

void Ov_Logic::postEvent(const char* text, void* data)
{
    auto* event = new Ov_Event(text, kValueBorrowed, data, definition);
    dispatchEvent(event, 3, nullptr);
    event->release();
}
