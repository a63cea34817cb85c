#include "simobjects/CycleWaitList.h"

#include <algorithm>
#include <limits>

#include "simobjects/Ov_Component.h"
#include "simobjects/VirtualTarget.h"

namespace {

// The call through the object where the compiler cannot name its class's cycle.
int callCycle(Ov_Component* c) { return c->cycle(); }

// A rate whose due test is a plain count of ticks, known ahead; scaled rates read the
// loop's state on every tick and are asked each walk.
bool counted(const Ov_CycleRate& r) { return r.active && !r.scaled; }

}  // namespace

void CycleWaitList::Entries::push_back(const Entry& e)
{
    if (size_ == capacity_) {
        // Doubled: joining stays amortised constant, as in a vector.
        const int grown = 2 * capacity_;
        Entry* block = LineAllocator<Entry>().allocate(static_cast<std::size_t>(grown));
        std::copy(data_, data_ + size_, block);
        release();
        data_ = block;
        capacity_ = grown;
    }
    data_[size_++] = e;
}

void CycleWaitList::Entries::erase(int i)
{
    std::copy(data_ + i + 1, data_ + size_, data_ + i);
    --size_;
}

void CycleWaitList::Entries::release()
{
    if (data_ != one_)
        LineAllocator<Entry>().deallocate(data_, static_cast<std::size_t>(capacity_));
    data_ = one_;
    capacity_ = 1;
}

int CycleWaitList::indexOf(const Ov_Component* c) const
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].component == c)
            return i;
    return -1;
}

CycleWaitList::CycleFn CycleWaitList::cycleOf(Ov_Component* c)
{
    CycleFn fn = virtualTarget<CycleFn>(c, &Ov_Component::cycle);
    return fn ? fn : &callCycle;
}

void CycleWaitList::plan(Entry& e, int i)
{
    const Ov_Component& c = *e.component;
    const int64_t seen = seenWalks(i);
    if (counted(c)) {
        e.synced = seen;
        e.due = seen + std::max<int64_t>(1, static_cast<int64_t>(c.period) - c.counter);
    } else {
        e.synced = -1;
        e.due = c.active ? seen + 1 : kNeverDue;
    }
}

void CycleWaitList::schedule(Ov_Component* c)
{
    int i = indexOf(c);
    if (i < 0) {
        entries.push_back({c, 0, -1, nullptr, c->tickSpanOffset, c->tickSpanStride, c->tickSpanBytes, c->tickSpanCount,
                           c->tickHeadLines});
        i = size() - 1;
    }
    plan(entries[i], i);
}

void CycleWaitList::reschedule(Ov_Component* c)
{
    const int i = indexOf(c);
    if (i >= 0)
        plan(entries[i], i);
}

void CycleWaitList::syncEntry(int i)
{
    Entry& e = entries[i];
    if (e.synced < 0)
        return;
    const int64_t seen = seenWalks(i);
    e.component->counter += static_cast<int32_t>(seen - e.synced);
    e.synced = seen;
}

void CycleWaitList::syncCounter(Ov_Component* c)
{
    const int i = indexOf(c);
    if (i >= 0)
        syncEntry(i);
}

int CycleWaitList::remove(Ov_Component* c)
{
    const int i = indexOf(c);
    if (i < 0)
        return -1;
    syncEntry(i);
    entries.erase(i);
    return i;
}

void CycleWaitList::clear(bool componentsAlive)
{
    if (componentsAlive)
        for (int i = 0; i < size(); ++i)
            syncEntry(i);
    entries.clear();
}

void CycleWaitList::prefetchDue() const
{
    for (const Entry& e : entries) {
        if (e.due > walks + 1)
            continue;
        // What the tick reads of a component: its class (until its cycle is known),
        // its rate and disabled word (one line of the aligned object), the line of its
        // behaviour link and hold word and those the class names after it, and the
        // spans it names.
        const char* c = reinterpret_cast<const char*>(e.component);
        const char* hold = reinterpret_cast<const char*>(&e.component->hold);
        if (!e.cycle)
            __builtin_prefetch(c);
        __builtin_prefetch(&e.component->counter);
        for (int k = 0; k < 4; ++k)
            if (e.headLines >> k & 1)
                __builtin_prefetch(hold + 64 * k);
        const char* span = c + e.spanOffset;
        for (int k = 0; k < e.spanCount; ++k, span += e.spanStride) {
            __builtin_prefetch(span);
            __builtin_prefetch(span + e.spanBytes - 1);
        }
    }
}
