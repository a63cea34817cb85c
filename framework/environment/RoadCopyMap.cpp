/*
 * Looks up and files copies by the same bisection on id, so an entry inserted for an id already
 * present lands before the older one and is the one found from then on.
 */
#include "environment/RoadCopyMap.h"

#include <algorithm>

#include "environment/RoadPoint.h"

namespace {

bool idBelow(const RoadCopyMap::Entry& entry, int id) { return entry.id < id; }

}  // namespace

RoadPoint* RoadCopyMap::find(const RoadPoint* point) const
{
    if (!point)
        return nullptr;
    auto at = std::lower_bound(entries.begin(), entries.end(), point->id, idBelow);
    return at != entries.end() && at->id == point->id ? at->copy : nullptr;
}

void RoadCopyMap::insert(const Entry& entry)
{
    entries.insert(std::lower_bound(entries.begin(), entries.end(), entry.id, idBelow), entry);
}
