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

// Storage from the start of a cache line: a list block of entries starts a line.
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

    // What the walk needs of a component's class: its cycle, and the lines of the object
    // its tick reads, to ask for them ahead. One table holds each distinct one, so that
    // an entry names it in two bytes.
    struct ClassTick {
        // Null until the component's first run from the list: the object is whole by
        // then and keeps its class while listed, so that later runs do not read its
        // first line, its class pointer, to reach it.
        CycleFn cycle;
        // Bit k: the object's k-th cache line (the object starts a line): its rate's
        // line, those its tickHeadLines name and those of its tick spans, as they stood
        // when it joined. Lines past the 64th are not asked for.
        uint64_t lines;
        // The same lines as byte offsets into the object, lowest first, when there are at
        // most kListedLines of them (the table fills them from `lines`): the walk asks for
        // them without a step through the bits for each. 0 listed otherwise.
        static constexpr int kListedLines = 12;
        uint8_t listed = 0;
        uint16_t at[kListedLines] = {};
        // The class tick with `listed` and `at` filled from `lines`.
        static ClassTick withListedLines(ClassTick t);
    };

    struct Entry {
        Ov_Component* component;
        int64_t due;  // the walk on which the rate is next asked or, counted, is due
        // Counted rates: the walks from the one up to which the counter is exact to
        // `due`; -1 for a rate asked on every walk.
        int32_t lag;
        uint16_t tick;  // the component's ClassTick (classTick)
    };

    // The table's entry of an index an entry holds.
    static const ClassTick& classTick(uint16_t index) { return classTicks_[index]; }

    CycleWaitList() = default;
    // The first entry lies inside the list: never shared with a copy.
    CycleWaitList(const CycleWaitList&) = delete;
    CycleWaitList& operator=(const CycleWaitList&) = delete;
    ~CycleWaitList();

    int size() const { return size_; }
    Ov_Component* at(int i) const { return entry(i).component; }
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
    bool maybeDue(int i) const { return entry(i).due <= walks; }
    // The component at position i when its rate is due on this walk (takeDue answers 1),
    // else null. Inline: the tick asks it for every position.
    Ov_Component* dueAt(int i)
    {
        Entry& e = entry(i);
        return e.due <= walks && takeDue(e) ? e.component : nullptr;
    }
    // The rate's answer on this walk, as its own check would give it, and its next due walk.
    int takeDue(int i) { return takeDue(entry(i)); }
    int takeDue(Entry& e)
    {
        Ov_Component& c = *e.component;
        if (e.lag < 0) {
            const int r = c.check();
            e.due = c.active ? walks + 1 : kNeverDue;
            return r;
        }
        // Due by construction: the count reached the period on this very walk.
        c.counter = 0;
        e.lag = std::max<int32_t>(1, c.period);
        e.due = walks + e.lag;
        return 1;
    }
    // Runs the cycle of the component at position i, as a call of its cycle() would.
    int runCycle(int i)
    {
        Entry& e = entry(i);
        CycleFn fn = classTick(e.tick).cycle;
        if (!fn)
            fn = learnCycle(e);
        return fn(e.component);
    }

    // Asks the memory for the components due on the coming walk before it starts: they
    // live apart on the heap, and their misses then overlap instead of queueing. Each
    // step reads only what the one before it asked for: prefetchHead asks for the
    // list's own words (with the one entry of a list of one), prefetchEntries for the
    // entries of a longer list, prefetchDue for each due component's first lines and
    // the spans of its members its cycle reads.
    void prefetchHead() const { __builtin_prefetch(&walks); }
    // The entries of the heap (asked for only when they are not inside).
    void prefetchEntries() const { __builtin_prefetch(slot_.block.entries); }
    // Whether the entries lie inside the list (none or one), on the line of its words.
    bool entriesInside() const { return size_ <= 1; }
    void prefetchDue() const;

private:
    static constexpr int64_t kNeverDue = std::numeric_limits<int64_t>::max();
    static ClassTick classTicks_[];
    // The index of the class tick, added when new; `whenFull` once the table is full.
    static uint16_t classTickIndex(const ClassTick& t, uint16_t whenFull);
    static CycleFn cycleOf(Ov_Component* c);
    // The cycle of the entry's class, noted in the entry's table entry.
    CycleFn learnCycle(Entry& e);
    // Walks the component at position i has seen: the current one too once the walk reached it.
    int64_t seenWalks(int i) const { return cursor >= 0 && i > cursor ? walks - 1 : walks; }
    void plan(Entry& e, int i);
    void syncEntry(int i);

    const Entry* entryData() const { return size_ <= 1 ? &slot_.one : slot_.block.entries; }
    Entry& entry(int i) { return size_ <= 1 ? slot_.one : slot_.block.entries[i]; }
    const Entry& entry(int i) const { return size_ <= 1 ? slot_.one : slot_.block.entries[i]; }
    void push(const Entry& e);
    void erase(int i);
    void drop();

    // The walk count, the cursor, the count and the entries' slot on one cache line
    // with the model's tick words: a list of none or one keeps its entry in the slot;
    // a longer one keeps its entries together in a block of whole lines on the heap,
    // which the slot then points to.
    int64_t walks = 0;

public:
    int cursor = -1;  // the position the walk is at; -1 between walks

private:
    int32_t size_ = 0;
    struct Block {
        Entry* entries;
        int32_t capacity;
    };
    union Slot {
        Entry one;
        Block block;
    };
    Slot slot_{Entry{nullptr, 0, -1, 0}};
    // The block of a list that went back to one entry or none, kept for its next growth
    // (joining and leaving allocate nothing once warm), and its capacity.
    Entry* kept_ = nullptr;
    int32_t keptCapacity_ = 0;
};
