/*
 * Caches, for each code asked about, which listed entities may act on it, and counts how often
 * each entity is listed. hearersOf and holds first compare the step stamp with the list and
 * rebuild on a mismatch. added and removed patch the caches in place and stamp again, so each must
 * be called right after the single change it describes.
 */
#include "simobjects/EntityListIndex.h"

#include <algorithm>

#include "simobjects/NoticeCodes.h"
#include "simobjects/Ov_Entity.h"

void EntityListIndex::inStep(const KArray<Ov_Entity>& list)
{
    if (!step_.inStep(list))
        rebuild(list);
}

namespace {

bool mayAct(const Ov_Entity* e, int code)
{
    switch (code) {
    case EntityListIndex::kEvents: return e->mayActOnEvents();
    case EntityListIndex::kUserCycle: return e->hasOwnUserCycle();
    default: return NoticeCodes::hears(e->receiversHeard().any, code);
    }
}

}  // namespace

void EntityListIndex::fill(const KArray<Ov_Entity>& list, Codes& c)
{
    c.hearers.clear();
    for (int i = 0; i < list.count; ++i)
        if (mayAct(list.items[i], c.code))
            c.hearers.push_back({i, list.items[i]});
    c.stale = false;
}

void EntityListIndex::rebuild(const KArray<Ov_Entity>& list)
{
    for (Codes& c : codes_)
        fill(list, c);
    listed_.clear();
    for (int i = 0; i < list.count; ++i)
        ++listed_[list.items[i]];
    step_.stamp(list);
    ++version_;
}

void EntityListIndex::added(const KArray<Ov_Entity>& list, Ov_Entity* e)
{
    // When the list did not move by just this one append, nothing is patched or stamped, which
    // leaves the rebuild to the next question.
    if (!step_.follows(list, 1))
        return;
    const int32_t position = list.count - 1;
    if (!codes_.empty()) {
        uint64_t bits = 0;
        bool heard = false;
        for (Codes& c : codes_) {
            // An entity may be listed by its own constructor, before the class that
            // overrides its reception or its user cycle is built: those answers are
            // taken at the next question instead.
            if (c.code < 0) {
                c.stale = true;
                continue;
            }
            // The entity is asked at most once, and not at all while only negative codes are
            // cached.
            if (!heard) {
                bits = e->receiversHeard().any;
                heard = true;
            }
            if (NoticeCodes::hears(bits, c.code))
                c.hearers.push_back({position, e});
        }
    }
    ++listed_[e];
    step_.stamp(list);
    ++version_;
}

void EntityListIndex::removed(const KArray<Ov_Entity>& list, Ov_Entity* e, int position)
{
    if (!step_.follows(list, -1))
        return;
    for (Codes& c : codes_) {
        auto& h = c.hearers;
        // Finds the first hearer at or after the removed position. With hearers at 1, 4 and 6,
        // removing 4 erases that one and moves 6 to 5; removing 3 erases none and leaves 1, 3 and
        // 5.
        auto at = std::lower_bound(h.begin(), h.end(), position, [](const Hearer& x, int p) { return x.position < p; });
        if (at != h.end() && at->position == position)
            at = h.erase(at);
        for (; at != h.end(); ++at)
            --at->position;
    }
    // An entity listed twice stays in the map with count 1 until its other place goes too, so
    // holds still answers true.
    if (auto it = listed_.find(e); it != listed_.end() && --it->second == 0)
        listed_.erase(it);
    step_.stamp(list);
    ++version_;
}

const std::vector<EntityListIndex::Hearer>& EntityListIndex::hearersOf(const KArray<Ov_Entity>& list, int code)
{
    inStep(list);
    for (Codes& c : codes_)
        if (c.code == code) {
            if (c.stale) {
                fill(list, c);
                ++version_;
            }
            return c.hearers;
        }
    codes_.push_back({code, {}});
    fill(list, codes_.back());
    ++version_;
    return codes_.back().hearers;
}

void EntityListIndex::eventReceiversChanged()
{
    // Only marks the list; the refill and the version step come with the next hearersOf for this
    // code.
    for (Codes& c : codes_)
        if (c.code == kEvents)
            c.stale = true;
}

bool EntityListIndex::holds(const KArray<Ov_Entity>& list, const Ov_Entity* e)
{
    inStep(list);
    return listed_.count(e) != 0;
}
