#include "simobjects/CycleWaitList.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

#include "simobjects/Ov_Component.h"
#include "simobjects/VirtualTarget.h"

// The entry and the list's words fill the list's part of its model's tick line.
static_assert(sizeof(CycleWaitList::Entry) == 24);

namespace {

// The call through the object where the compiler cannot name its class's cycle.
int callCycle(Ov_Component* c) { return c->cycle(); }

// A rate whose due test is a plain count of ticks, known ahead; scaled rates read the
// loop's state on every tick and are asked each walk.
bool counted(const Ov_CycleRate& r) { return r.active && !r.scaled; }

using ClassTick = CycleWaitList::ClassTick;

// The distinct class ticks, written once each and never moved: a walk reads its
// entries' without a lock. Entry 0 is a class not run yet without spans, entry 1 the
// call through the object without spans, which a full table answers.
constexpr int kClassTicks = 1024;
constexpr uint16_t kUnknownTick = 0;
constexpr uint16_t kCallTick = 1;
std::atomic<int> gClassTickCount{2};
std::mutex gClassTickMutex;

bool sameTick(const ClassTick& a, const ClassTick& b) { return a.cycle == b.cycle && a.lines == b.lines; }

// The lines of the component its tick reads (ClassTick::lines): its rate and disabled
// word, its behaviour link and hold word and those the class names after them, and the
// spans it names.
uint64_t tickLines(const Ov_Component* c)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(c) >> 6;
    const auto lineOf = [start](const void* word) { return (reinterpret_cast<uintptr_t>(word) >> 6) - start; };
    uint64_t lines = 0;
    const auto add = [&lines](uintptr_t line) {
        if (line < 64)
            lines |= uint64_t{1} << line;
    };
    add(lineOf(&c->counter));
    const uintptr_t hold = lineOf(&c->hold);
    for (int k = 0; k < 8; ++k)
        if (c->tickHeadLines >> k & 1)
            add(hold + static_cast<uintptr_t>(k));
    const char* span = reinterpret_cast<const char*>(c) + c->tickSpanOffset;
    for (int k = 0; k < c->tickSpanCount && c->tickSpanBytes; ++k, span += c->tickSpanStride)
        for (uintptr_t line = lineOf(span); line <= lineOf(span + c->tickSpanBytes - 1); ++line)
            add(line);
    return lines;
}

}  // namespace

CycleWaitList::ClassTick CycleWaitList::ClassTick::withListedLines(ClassTick t)
{
    t.listed = 0;
    for (uint16_t& offset : t.at)
        offset = 0;
    if (__builtin_popcountll(t.lines) > kListedLines)
        return t;
    for (uint64_t lines = t.lines; lines; lines &= lines - 1)
        t.at[t.listed++] = static_cast<uint16_t>(64 * __builtin_ctzll(lines));
    return t;
}

CycleWaitList::ClassTick CycleWaitList::classTicks_[kClassTicks] = {{nullptr, 0}, {&callCycle, 0}};

uint16_t CycleWaitList::classTickIndex(const ClassTick& t, uint16_t whenFull)
{
    int n = gClassTickCount.load(std::memory_order_acquire);
    for (int k = 0; k < n; ++k)
        if (sameTick(classTicks_[k], t))
            return static_cast<uint16_t>(k);
    const std::lock_guard<std::mutex> lock(gClassTickMutex);
    const int seen = n;
    n = gClassTickCount.load(std::memory_order_relaxed);
    for (int k = seen; k < n; ++k)
        if (sameTick(classTicks_[k], t))
            return static_cast<uint16_t>(k);
    if (n == kClassTicks)
        return whenFull;
    classTicks_[n] = ClassTick::withListedLines(t);
    gClassTickCount.store(n + 1, std::memory_order_release);
    return static_cast<uint16_t>(n);
}

CycleWaitList::~CycleWaitList()
{
    drop();
    if (kept_)
        LineAllocator<Entry>().deallocate(kept_, static_cast<std::size_t>(keptCapacity_));
}

void CycleWaitList::push(const Entry& e)
{
    if (size_ == 0) {
        slot_.one = e;
    } else if (size_ == 1) {
        // Into a block: the kept one, or one of two entries, doubled from there as in a
        // vector, so that joining stays amortised constant.
        Block b{kept_, keptCapacity_};
        if (!b.entries) {
            b.capacity = 2;
            b.entries = LineAllocator<Entry>().allocate(2);
        }
        kept_ = nullptr;
        keptCapacity_ = 0;
        b.entries[0] = slot_.one;
        b.entries[1] = e;
        slot_.block = b;
    } else {
        Block& b = slot_.block;
        if (size_ == b.capacity) {
            const int grown = 2 * b.capacity;
            Entry* block = LineAllocator<Entry>().allocate(static_cast<std::size_t>(grown));
            std::copy(b.entries, b.entries + size_, block);
            LineAllocator<Entry>().deallocate(b.entries, static_cast<std::size_t>(b.capacity));
            b = {block, grown};
        }
        b.entries[size_] = e;
    }
    ++size_;
}

void CycleWaitList::erase(int i)
{
    if (size_ <= 1) {
        size_ = 0;
        return;
    }
    Block b = slot_.block;
    std::copy(b.entries + i + 1, b.entries + size_, b.entries + i);
    if (--size_ == 1) {
        kept_ = b.entries;
        keptCapacity_ = b.capacity;
        slot_.one = b.entries[0];
    }
}

void CycleWaitList::drop()
{
    if (size_ >= 2) {
        const Block b = slot_.block;
        // One block is kept: a second (joining after a clear grows a new one) is freed.
        if (kept_)
            LineAllocator<Entry>().deallocate(kept_, static_cast<std::size_t>(keptCapacity_));
        kept_ = b.entries;
        keptCapacity_ = b.capacity;
    }
    size_ = 0;
}

int CycleWaitList::indexOf(const Ov_Component* c) const
{
    const Entry* e = entryData();
    for (int i = 0; i < size_; ++i)
        if (e[i].component == c)
            return i;
    return -1;
}

CycleWaitList::CycleFn CycleWaitList::cycleOf(Ov_Component* c)
{
    CycleFn fn = virtualTarget<CycleFn>(c, &Ov_Component::cycle);
    return fn ? fn : &callCycle;
}

CycleWaitList::CycleFn CycleWaitList::learnCycle(Entry& e)
{
    ClassTick t = classTick(e.tick);
    t.cycle = cycleOf(e.component);
    e.tick = classTickIndex(t, kCallTick);
    return classTick(e.tick).cycle;
}

void CycleWaitList::plan(Entry& e, int i)
{
    const Ov_Component& c = *e.component;
    const int64_t seen = seenWalks(i);
    const int64_t lag = std::max<int64_t>(1, static_cast<int64_t>(c.period) - c.counter);
    // A lag past 32 bits (a counter far below 0) is asked on every walk, as check()
    // answers it: the same answers, only not known ahead.
    if (counted(c) && lag <= std::numeric_limits<int32_t>::max()) {
        e.lag = static_cast<int32_t>(lag);
        e.due = seen + lag;
    } else {
        e.lag = -1;
        e.due = c.active ? seen + 1 : kNeverDue;
    }
}

void CycleWaitList::schedule(Ov_Component* c)
{
    int i = indexOf(c);
    if (i < 0) {
        push({c, 0, -1, classTickIndex({nullptr, tickLines(c)}, kUnknownTick)});
        i = size() - 1;
    }
    plan(entry(i), i);
}

void CycleWaitList::reschedule(Ov_Component* c)
{
    const int i = indexOf(c);
    if (i >= 0)
        plan(entry(i), i);
}

void CycleWaitList::syncEntry(int i)
{
    Entry& e = entry(i);
    if (e.lag < 0)
        return;
    // The counter is exact up to the walk `lag` walks before the due one.
    const int64_t seen = seenWalks(i);
    e.component->counter += static_cast<int32_t>(seen - (e.due - e.lag));
    const int64_t lag = e.due - seen;
    if (lag >= 0 && lag <= std::numeric_limits<int32_t>::max()) {
        e.lag = static_cast<int32_t>(lag);
    } else {
        // Exact now: asked on every walk from the next one, as plan leaves such a lag.
        e.lag = -1;
        e.due = seen + 1;
    }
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
    erase(i);
    return i;
}

void CycleWaitList::clear(bool componentsAlive)
{
    if (componentsAlive)
        for (int i = 0; i < size(); ++i)
            syncEntry(i);
    drop();
}

void CycleWaitList::prefetchDue() const
{
    const Entry* e = entryData();
    for (const Entry* end = e + size_; e != end; ++e) {
        if (e->due > walks + 1)
            continue;
        // The component's class too, until its cycle is known.
        const ClassTick& t = classTick(e->tick);
        const char* c = reinterpret_cast<const char*>(e->component);
        if (!t.cycle)
            __builtin_prefetch(c);
        // The listed lines from the last down, each case falling into the next.
        static_assert(ClassTick::kListedLines == 12);
        const uint16_t* at = t.at;
#define ASK_LISTED(k)                                                                                                  \
    case k + 1: __builtin_prefetch(c + at[k]); [[fallthrough]]
        switch (t.listed) {
            ASK_LISTED(11);
            ASK_LISTED(10);
            ASK_LISTED(9);
            ASK_LISTED(8);
            ASK_LISTED(7);
            ASK_LISTED(6);
            ASK_LISTED(5);
            ASK_LISTED(4);
            ASK_LISTED(3);
            ASK_LISTED(2);
            ASK_LISTED(1);
            ASK_LISTED(0);
        case 0: break;
        }
#undef ASK_LISTED
        if (t.listed == 0)
            for (uint64_t lines = t.lines; lines; lines &= lines - 1)
                __builtin_prefetch(c + 64 * __builtin_ctzll(lines));
    }
}
