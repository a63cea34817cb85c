#pragma once
// A model's cycle wait list: its activated components in run order, each with the walk
// of the model's tick on which its rate is next due, so that a tick passes over a
// component whose period has not come without reading the component at all. The
// counter of a plainly counted rate is then behind; it is brought up to date whenever
// something reads it (a snapshot save) or the component leaves the list, so what is
// saved is exactly what a check on every tick would have left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "simobjects/Ov_Component.h"

// Storage from the start of a cache line: a model with one entry reads one line.
template <class T>
struct LineAllocator {
    using value_type = T;
    LineAllocator() = default;
    template <class U>
    LineAllocator(const LineAllocator<U>&)
    {}
    T* allocate(std::size_t n) { return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{64})); }
    void deallocate(T* p, std::size_t) { ::operator delete (p, std::align_val_t{64}); }
    template <class U>
    bool operator==(const LineAllocator<U>&) const
    {
        return true;
    }
};

class CycleWaitList {
public:
    // A component's cycle as its class answers it, called with the component.
    using CycleFn = int (*)(Ov_Component*);

    struct Entry {
        Ov_Component* component;
        int64_t due;     // the walk on which the rate is next asked or, counted, is due
        int64_t synced;  // counted rates: the walk up to which the counter is exact; else -1
        // The component's cycle, looked up on its first run from the list (the object
        // is whole by then and keeps its class while listed), so that later runs do
        // not read the component's first line, its class pointer, to reach it.
        CycleFn cycle;
        // The component's tick spans (Ov_Component::tickSpanOffset and its kin), copied
        // when it joins, so that they are asked for with its first lines.
        uint16_t spanOffset;
        uint16_t spanStride;
        uint8_t spanBytes;
        uint8_t spanCount;
        uint8_t headLines;  // Ov_Component::tickHeadLines
    };

    CycleWaitList() = default;
    // The first entry lies inside the list: never shared with a copy.
    CycleWaitList(const CycleWaitList&) = delete;
    CycleWaitList& operator=(const CycleWaitList&) = delete;

    int size() const { return entries.size(); }
    Ov_Component* at(int i) const { return entries[i].component; }
    int indexOf(const Ov_Component* c) const;
    int contains(const Ov_Component* c) const { return indexOf(c) >= 0; }

    // Joins the list at its end or, already in it, takes the rate as it stands now
    // (after its counter or period was set).
    void schedule(Ov_Component* c);
    // The same for a component already in the list; others are left alone.
    void reschedule(Ov_Component* c);
    // Brings the counter of a listed component up to the walks that passed it.
    void syncCounter(Ov_Component* c);
    // Leaves the list with its counter up to date; -1 when it was not in it.
    int remove(Ov_Component* c);
    // Every component leaves, counters up to date unless the components are gone.
    void clear(bool componentsAlive = true);

    // One walk of the tick: begin, then for each position ask isDue/takeDue, end.
    void beginWalk()
    {
        ++walks;
        cursor = 0;
    }
    void endWalk() { cursor = -1; }
    bool maybeDue(int i) const { return entries[i].due <= walks; }
    // The rate's answer on this walk, as its own check would give it, and its next due walk.
    // Inline: the tick asks it for every due component.
    int takeDue(int i)
    {
        Entry& e = entries[i];
        Ov_Component& c = *e.component;
        if (e.synced < 0) {
            const int r = c.check();
            e.due = c.active ? walks + 1 : kNeverDue;
            return r;
        }
        // Due by construction: the count reached the period on this very walk.
        c.counter = 0;
        e.synced = walks;
        e.due = walks + std::max<int32_t>(1, c.period);
        return 1;
    }
    // Runs the cycle of the component at position i, as a call of its cycle() would.
    int runCycle(int i)
    {
        Entry& e = entries[i];
        if (!e.cycle)
            e.cycle = cycleOf(e.component);
        return e.cycle(e.component);
    }

    // Asks the memory for the components due on the coming walk before it starts: they
    // live apart on the heap, and their misses then overlap instead of queueing. Each
    // step reads only what the one before it asked for: prefetchHead asks for the
    // list's own words, prefetchEntries for its entries, prefetchDue for each due
    // component's first lines and the spans of its members its cycle reads.
    void prefetchHead() const
    {
        __builtin_prefetch(&walks);
        __builtin_prefetch(&entries);
        __builtin_prefetch(entries.inlineEntry());
    }
    // The entries of the heap (asked for only when they are not inside).
    void prefetchEntries() const { __builtin_prefetch(entries.data()); }
    // Whether the entries lie inside the list (none or one), on the line after its head.
    bool entriesInside() const { return entries.data() == entries.inlineEntry(); }
    void prefetchDue() const;

    int cursor = -1;  // the position the walk is at; -1 between walks

private:
    static constexpr int64_t kNeverDue = std::numeric_limits<int64_t>::max();
    static CycleFn cycleOf(Ov_Component* c);
    // Walks the component at position i has seen: the current one too once the walk reached it.
    int64_t seenWalks(int i) const { return cursor >= 0 && i > cursor ? walks - 1 : walks; }
    void plan(Entry& e, int i);
    void syncEntry(int i);

    // The entries in run order: the first inside the list, so that a model with one
    // component reads no line apart for it; from the second on, all of them together in
    // a block of whole lines on the heap.
    class Entries {
    public:
        Entries() = default;
        Entries(const Entries&) = delete;
        Entries& operator=(const Entries&) = delete;
        ~Entries() { release(); }

        int size() const { return size_; }
        Entry& operator[](int i) { return data_[i]; }
        const Entry& operator[](int i) const { return data_[i]; }
        const Entry* data() const { return data_; }
        const Entry* inlineEntry() const { return one_; }
        const Entry* begin() const { return data_; }
        const Entry* end() const { return data_ + size_; }
        void push_back(const Entry& e);
        void erase(int i);
        void clear() { size_ = 0; }

    private:
        void release();
        Entry* data_ = one_;
        int32_t size_ = 0;
        int32_t capacity_ = 1;
        Entry one_[1];
    };

    // The walk count before the entries: with the model's tick words in one cache line,
    // the first entry on the line after it.
    int64_t walks = 0;
    Entries entries;
};
