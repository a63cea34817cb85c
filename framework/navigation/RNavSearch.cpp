// Lookups by identifier. Interim form: plain scans in list order, the fall-back half of
// the sorted lookups that the search and ordering code puts in front of them.

#include <cstring>

#include "foundation/StringSearch.h"
#include "navigation/RNavDb.h"

namespace {

// The record whose ident and icao are exactly the given ones: the first, or with near
// the one nearest to it (the earlier on a tie).
template <class T>
T* exactScan(const Array<T>& list, const char* ident, const char* icao, WCoord* near)
{
    if (!ident || !icao)
        return nullptr;
    if (near)
        near->convertTo(0);
    T* best = nullptr;
    float bestDistance = 0;
    for (int i = 0; i < list.count; ++i) {
        T* r = list.items[i];
        if (std::strcmp(r->ident, ident) != 0 || std::strcmp(r->icao, icao) != 0)
            continue;
        if (!near)
            return r;
        const float d = static_cast<float>(near->distance(r->point.position));
        if (!best || d < bestDistance) {
            best = r;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

GndRefAirport* RNavDb::findAirport(const char* ident, const char* icao) const
{
    if (!gndRef)
        return nullptr;
    for (int i = 0; i < gndRef->airports.count; ++i) {
        GndRefAirport* a = gndRef->airports.items[i];
        if (strEqual(a->ident, ident) && (!icao || strEqual(a->icao, icao)))
            return a;
    }
    return nullptr;
}

GeoRefNavaid* RNavDb::findNavaid(const char* ident, const char* icao, const char*, WCoord* near) const
{
    return geoRef ? exactScan(geoRef->navaids, ident, icao, near) : nullptr;
}

GeoRefWaypoint* RNavDb::findWaypoint(const char* ident, const char* icao, const char*, WCoord* near) const
{
    return geoRef ? exactScan(geoRef->waypoints, ident, icao, near) : nullptr;
}
