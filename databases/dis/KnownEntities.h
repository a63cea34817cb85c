#pragma once
// The entities the receiver heard of: each listed under the DIS entity key of the state
// that made it, in their order of arrival, the first arrival of each key found by the
// look-up of every received state. An entity may be listed more than once, under one key
// or several. Forgetting an entity costs about what its own listings cost: each listing
// knows the next and the previous of its key and the next of its entity, and the
// listings of forgotten entities are packed away once they outnumber the others.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DisKeyTable.h"

class Ov_Entity;

class KnownEntities {
public:
    // Lists the entity (not null) under the key, behind every earlier arrival.
    void add(int32_t key, Ov_Entity* entity);
    // Drops every listing of the entity; the next arrival of a key it was the first of
    // becomes that key's first.
    void forget(const Ov_Entity* entity);

    // The first arrival of the key, null when none; its data model slot is the caller's.
    DisKeyTable::Entry* firstOf(int32_t key) { return first_.find(key); }
    const DisKeyTable::Entry* firstOf(int32_t key) const { return first_.find(key); }
    // Asks the memory for what looking up the key reads. A hint only.
    void prefetch(int32_t key) const { first_.prefetch(key); }

    int count() const { return static_cast<int>(live_); }
    // The i-th listing in key order, equal keys in their order of arrival.
    Ov_Entity* inKeyOrder(int i) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Listing {
        int32_t key = 0;
        // The arrivals of one key form a ring in arrival order: the first's previous is
        // the last.
        uint32_t nextOfKey = kNone;
        uint32_t previousOfKey = kNone;
        uint32_t nextOfEntity = kNone;  // kNone: the entity's last listing
        Ov_Entity* entity = nullptr;    // null once forgotten
    };
    struct OfEntity {
        uint32_t first = kNone, last = kNone;
    };
    void unlinkFromKey(uint32_t at);
    void pack();

    std::vector<Listing> arrivals_;  // in arrival order, forgotten ones among them
    size_t live_ = 0;
    std::unordered_map<const Ov_Entity*, OfEntity> byEntity_;
    DisKeyTable first_;  // each entry's arrival is the key's first listing
    using Known = std::pair<int32_t, Ov_Entity*>;
    mutable std::vector<Known> byKey_;  // sorted only when read
    mutable bool byKeyStale_ = false;
};
