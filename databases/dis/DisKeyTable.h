#pragma once
// The first known entity of each DIS entity key, which every received state is looked up
// in: open addressing with linear probing over a power-of-two array of small entries, so
// that a look-up reads one line (a node map reads the bucket, the node before and the
// node), and that line can be asked for before the state is decoded. An erase shifts the
// entries behind it back, so no tombstone slows later look-ups. Grows on insertion only.
#include <cstddef>
#include <cstdint>
#include <vector>

class EntityState;
class Ov_Entity;

class DisKeyTable {
public:
    struct Entry {
        int32_t key = 0;
        uint32_t arrival = 0;          // the owner's word: where it keeps the key's first
        Ov_Entity* entity = nullptr;   // null: the slot is free
        EntityState* model = nullptr;  // the entity's data model once found
    };
    // The owner's word fills the key's padding: an entry stays 24 bytes.
    static_assert(sizeof(Entry) == 24);

    Entry* find(int32_t key)
    {
        if (slots_.empty())
            return nullptr;
        for (size_t i = home(key);; i = (i + 1) & mask()) {
            Entry& e = slots_[i];
            if (!e.entity)
                return nullptr;
            if (e.key == key)
                return &e;
        }
    }
    const Entry* find(int32_t key) const { return const_cast<DisKeyTable*>(this)->find(key); }

    // The key's entry; a new one of `entity` (not null) when the key has none.
    Entry& tryEmplace(int32_t key, Ov_Entity* entity);
    // Frees the entry, which must be this table's.
    void erase(Entry& entry);

    // Asks the memory for the line of the key's first slot. A hint only.
    void prefetch(int32_t key) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[home(key)]);
    }
    size_t size() const { return count_; }
    // Calls f on every entry, in no given order; f changes no key.
    template <class F>
    void forEach(F&& f)
    {
        for (Entry& e : slots_)
            if (e.entity)
                f(e);
    }

private:
    size_t mask() const { return slots_.size() - 1; }
    // Fibonacci hashing: the consecutive entity numbers of one application spread over
    // the table instead of piling onto the runs of another application's numbers.
    size_t home(int32_t key) const { return (static_cast<uint32_t>(key) * 0x9E3779B1u) >> shift_; }
    // The first free slot of the key's probe run; the table has one.
    Entry& freeSlotFor(int32_t key);
    void grow();

    std::vector<Entry> slots_;
    size_t count_ = 0;
    int shift_ = 32;
};
