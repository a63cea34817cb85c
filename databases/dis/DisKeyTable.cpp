#include "DisKeyTable.h"

#include <utility>

DisKeyTable::Entry& DisKeyTable::tryEmplace(int32_t key, Ov_Entity* entity)
{
    if (Entry* e = find(key))
        return *e;
    // At most half full: a miss ends after a short run.
    if (2 * (count_ + 1) > slots_.size())
        grow();
    Entry& slot = freeSlotFor(key);
    slot = Entry{key, 0, entity, nullptr};
    ++count_;
    return slot;
}

DisKeyTable::Entry& DisKeyTable::freeSlotFor(int32_t key)
{
    size_t i = home(key);
    while (slots_[i].entity)
        i = (i + 1) & mask();
    return slots_[i];
}

void DisKeyTable::erase(Entry& entry)
{
    size_t hole = static_cast<size_t>(&entry - slots_.data());
    // Each entry behind the hole, up to the next free slot, moves into the hole when its
    // home is not between the hole and where it sits (cyclically): a look-up from its
    // home still meets it before a free slot.
    for (size_t j = (hole + 1) & mask(); slots_[j].entity; j = (j + 1) & mask()) {
        const size_t h = home(slots_[j].key);
        const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
        if (!stays) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Entry{};
    --count_;
}

void DisKeyTable::grow()
{
    std::vector<Entry> old = std::move(slots_);
    const size_t size = old.empty() ? 64 : 2 * old.size();
    slots_.assign(size, Entry{});
    shift_ = 32;
    for (size_t s = size; s > 1; s >>= 1)
        --shift_;
    for (const Entry& e : old)
        if (e.entity)
            freeSlotFor(e.key) = e;
}
