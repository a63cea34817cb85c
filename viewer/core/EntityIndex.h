#pragma once
// The entity manager's look-up by number: an open-addressing table from a number to the
// earliest-created live entity holding it, so an update finds its entity in constant
// time however many entities there are. It grows only when entities are created;
// look-ups and removals never allocate.

#include <cstdint>
#include <vector>

class rtEntity;

class rtEntityIndex {
public:
    // The earliest of the given entities holding number, or null.
    rtEntity* find(std::uint32_t number) const;

    // entity is the newest holder of its number: it answers only once the older ones are gone.
    void insert(rtEntity* entity);

    // entity leaves; items[0 .. count-1] is the list in creation order, still holding it or
    // not, where the next holder of a shared number is looked for.
    void erase(const rtEntity* entity, rtEntity* const* items, int count);

    // Indexes the list afresh (an index that missed changes of the list catches up).
    void rebuild(rtEntity* const* items, int count);

    // The entities indexed, duplicates of a number included.
    int size() const { return size_; }

private:
    struct Slot {
        rtEntity* entity = nullptr;  // null: free
        std::uint32_t number = 0;
        std::uint32_t holders = 0;  // entities sharing the number, the answered one included
    };

    std::size_t home(std::uint32_t number) const;
    std::size_t slotOf(std::uint32_t number) const;  // the slot holding number, or the free one it would take
    void grow();
    void vacate(std::size_t slot);

    std::vector<Slot> slots_;  // a power of two long, at most half full
    int used_ = 0;             // slots taken
    int size_ = 0;
    int shift_ = 32;
};
