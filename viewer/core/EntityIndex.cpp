#include "core/EntityIndex.h"

#include "core/Entity.h"

namespace {
constexpr std::size_t kFirstSlots = 64;
}

std::size_t rtEntityIndex::home(std::uint32_t number) const
{
    // Fibonacci hashing: consecutive numbers, the usual case, land far apart.
    return static_cast<std::size_t>((number * 2654435769u) >> shift_);
}

std::size_t rtEntityIndex::slotOf(std::uint32_t number) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(number);
    while (slots_[i].entity && slots_[i].number != number)
        i = (i + 1) & mask;
    return i;
}

rtEntity* rtEntityIndex::find(std::uint32_t number) const
{
    if (used_ == 0)
        return nullptr;
    return slots_[slotOf(number)].entity;
}

void rtEntityIndex::grow()
{
    std::vector<Slot> old;
    old.swap(slots_);
    const std::size_t n = old.empty() ? kFirstSlots : old.size() * 2;
    slots_.assign(n, Slot{});
    shift_ = 32;
    for (std::size_t s = n; s > 1; s >>= 1)
        --shift_;
    for (const Slot& s : old)
        if (s.entity)
            slots_[slotOf(s.number)] = s;
}

void rtEntityIndex::insert(rtEntity* entity)
{
    if (!entity)
        return;
    if (static_cast<std::size_t>(used_ + 1) * 2 > slots_.size())
        grow();
    Slot& s = slots_[slotOf(entity->number)];
    if (s.entity) {
        ++s.holders;
    } else {
        s = Slot{entity, entity->number, 1};
        ++used_;
    }
    ++size_;
}

void rtEntityIndex::vacate(std::size_t slot)
{
    // Backward shift: later members of the run move up so no probe meets a hole early.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = slot;
    for (std::size_t i = (hole + 1) & mask; slots_[i].entity; i = (i + 1) & mask) {
        const std::size_t want = home(slots_[i].number);
        // Move i into the hole unless its home lies cyclically in (hole, i].
        const bool homeAfterHole = hole <= i ? (want > hole && want <= i) : (want > hole || want <= i);
        if (!homeAfterHole) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

void rtEntityIndex::erase(const rtEntity* entity, rtEntity* const* items, int count)
{
    if (!entity || used_ == 0)
        return;
    const std::size_t i = slotOf(entity->number);
    Slot& s = slots_[i];
    if (!s.entity)
        return;
    --size_;
    if (--s.holders == 0) {
        vacate(i);
        return;
    }
    if (s.entity != entity)
        return;
    // The answered holder leaves: the next-created one takes over (rare, so a scan).
    s.entity = nullptr;
    for (int k = 0; k < count; ++k)
        if (items[k] != entity && items[k]->number == s.number) {
            s.entity = items[k];
            break;
        }
    if (!s.entity) {  // the list no longer holds the others the count promised
        size_ -= static_cast<int>(s.holders);
        vacate(i);
    }
}

void rtEntityIndex::rebuild(rtEntity* const* items, int count)
{
    for (Slot& s : slots_)
        s = Slot{};
    used_ = 0;
    size_ = 0;
    for (int k = 0; k < count; ++k)
        insert(items[k]);
}
