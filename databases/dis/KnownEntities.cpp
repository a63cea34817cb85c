/*
 * Keeps listings of entities under integer keys in one arrival-ordered array, threaded by index: a
 * ring joins the listings of a key, a chain those of an entity. Adding appends to both, and
 * forgetting an entity walks its chain, takes each listing out of its ring and leaves a hole until
 * packing closes it. The key table holds each ring's head, the earliest listing left. The
 * key-ordered view is rebuilt on the first read after a change.
 */
#include "KnownEntities.h"

#include <algorithm>

void KnownEntities::add(int32_t key, Ov_Entity* entity)
{
    const auto at = static_cast<uint32_t>(arrivals_.size());
    arrivals_.push_back(Listing{key, at, at, kNone, entity});
    ++live_;
    if (auto [it, fresh] = byEntity_.try_emplace(entity, OfEntity{at, at}); !fresh) {
        arrivals_[it->second.last].nextOfEntity = at;
        it->second.last = at;
    }
    const size_t keys = first_.size();
    DisKeyTable::Entry& first = first_.tryEmplace(key, entity);
    if (first_.size() != keys) {
        first.arrival = at;
    } else {
        // Last in the key's ring.
        const uint32_t head = first.arrival;
        // The head's previous link is the tail, so no walk is needed: with ring 0, 3 and new
        // listing 5, 3 leads to 5 and 5 back to 0.
        const uint32_t tail = arrivals_[head].previousOfKey;
        arrivals_[tail].nextOfKey = at;
        arrivals_[at].previousOfKey = tail;
        arrivals_[at].nextOfKey = head;
        arrivals_[head].previousOfKey = at;
    }
    byKeyStale_ = true;
}

void KnownEntities::forget(const Ov_Entity* entity)
{
    const auto it = byEntity_.find(entity);
    if (it == byEntity_.end())
        return;
    for (uint32_t at = it->second.first; at != kNone;) {
        const uint32_t next = arrivals_[at].nextOfEntity;
        unlinkFromKey(at);
        arrivals_[at].entity = nullptr;
        --live_;
        at = next;
    }
    byEntity_.erase(it);
    byKeyStale_ = true;
    // Packs once holes outnumber live listings: 5 slots with 2 live pack, 4 with 2 don't.
    if (arrivals_.size() - live_ > live_)
        pack();
}

void KnownEntities::unlinkFromKey(uint32_t at)
{
    Listing& l = arrivals_[at];
    DisKeyTable::Entry* first = first_.find(l.key);
    // A listing linked to itself is alone in its ring, so the key goes too.
    if (l.nextOfKey == at) {
        first_.erase(*first);
        return;
    }
    arrivals_[l.previousOfKey].nextOfKey = l.nextOfKey;
    arrivals_[l.nextOfKey].previousOfKey = l.previousOfKey;
    if (first->arrival == at) {
        first->arrival = l.nextOfKey;
        first->entity = arrivals_[l.nextOfKey].entity;
        // The model found belonged to the entity just replaced.
        first->model = nullptr;
    }
}

void KnownEntities::pack()
{
    std::vector<uint32_t> moved(arrivals_.size(), kNone);
    uint32_t n = 0;
    for (size_t i = 0; i < arrivals_.size(); ++i)
        if (arrivals_[i].entity)
            moved[i] = n++;
    // Every link of a listed entity leads to a listed entity.
    for (size_t i = 0; i < arrivals_.size(); ++i) {
        if (!arrivals_[i].entity)
            continue;
        Listing l = arrivals_[i];
        l.nextOfKey = moved[l.nextOfKey];
        l.previousOfKey = moved[l.previousOfKey];
        if (l.nextOfEntity != kNone)
            l.nextOfEntity = moved[l.nextOfEntity];
        // A new index never exceeds the old one, so moving forward overwrites no unread listing.
        arrivals_[moved[i]] = l;
    }
    arrivals_.resize(n);
    for (auto& [entity, listed] : byEntity_)
        listed = OfEntity{moved[listed.first], moved[listed.last]};
    first_.forEach([&moved](DisKeyTable::Entry& e) { e.arrival = moved[e.arrival]; });
}

Ov_Entity* KnownEntities::inKeyOrder(int i) const
{
    if (byKeyStale_) {
        byKey_.clear();
        for (const Listing& l : arrivals_)
            if (l.entity)
                byKey_.emplace_back(l.key, l.entity);
        // Stable, so equal keys stay in arrival order.
        std::stable_sort(byKey_.begin(), byKey_.end(),
                         [](const Known& a, const Known& b) { return a.first < b.first; });
        byKeyStale_ = false;
    }
    return byKey_[static_cast<size_t>(i)].second;
}
