// Lookups by identifier and the sort that puts every list in the order the binary
// searches assume. Navaids, waypoints, holdings and airports are found by a binary search
// on their key with a scan as fall-back (an unsorted list still finds its records); the
// other kinds by a scan in list order. The binary search orders keys by their bytes, as
// the sort does, and compares the runs of equal keys loosely.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/StringSearch.h"
#include "navigation/RNavDb.h"

namespace {

constexpr float kNearLimit = 1000;  // metres: a sorted-run match farther than this is not taken

bool exactlyEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Byte order as unsigned values (strcmp compares unsigned chars).
int byteCompare(const char* a, const char* b) { return std::strcmp(a, b); }

const char* keyOf(const GeoRefNavaid& r) { return r.ident; }
const char* keyOf(const GeoRefWaypoint& r) { return r.ident; }
const char* keyOf(const GeoRefHolding& r) { return r.fixIdent; }
const char* keyOf(const GndRefAirport& r) { return r.ident; }
const char* keyOf(const GndRefRunway& r) { return r.airport; }
const char* keyOf(const AirRefEnroute& r) { return r.name; }
const char* keyOf(const AirRefProcedure& r) { return r.name; }
const char* keyOf(const AirRefRegion& r) { return r.ident; }
const char* keyOf(const AirRefRestrict& r) { return r.designation; }

// The binary search on the key: every run of records whose key is loosely equal to key,
// met at a midpoint, is scanned forward by `run`, which answers the result, or null to go
// on in the lower part. It stops at a slot outside the list or a null one.
template <class T, class Run>
T* binarySearch(const Array<T>& list, const char* key, Run run)
{
    int lo = 0, hi = list.count;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (mid < 0 || mid > list.count - 1 || !list.items[mid])
            break;
        const int c = byteCompare(key, keyOf(*list.items[mid]));
        if (c < 0) {
            hi = mid - 1;
        } else if (c > 0) {
            lo = mid + 1;
        } else {
            for (int k = mid; k < list.count && list.items[k] && strEqual(keyOf(*list.items[k]), key); ++k) {
                bool stopRun = false;
                if (T* found = run(*list.items[k], stopRun))
                    return found;
                if (stopRun)
                    break;
            }
            hi = mid - 1;
        }
    }
    return nullptr;
}

// The lookup of navaids and waypoints by ident, icao, optionally airport and near.
template <class T>
T* fixLookup(const Array<T>& list, const char* ident, const char* icao, const char* airport, WCoord* near)
{
    if (!ident)
        return nullptr;
    if (near)
        near->convertTo(0);
    T* found = binarySearch(list, ident, [&](T& r, bool& stopRun) -> T* {
        if (!strEqual(r.icao, icao))
            return nullptr;
        if (airport)
            return strEqual(r.airport, airport) ? &r : nullptr;
        if (near && static_cast<float>(near->distance(r.point.position)) > kNearLimit) {
            stopRun = true;
            return nullptr;
        }
        return &r;
    });
    if (found)
        return found;
    if (airport)
        return fixLookup(list, ident, icao, nullptr, near);
    // The exact scan: the first match, or with near the nearest (the earlier on a tie).
    T* best = nullptr;
    float bestDistance = 0;
    for (int i = 0; i < list.count; ++i) {
        T* r = list.items[i];
        if (!r || !exactlyEqual(r->ident, ident) || !exactlyEqual(r->icao, icao))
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

// The lookup of holdings and airports: a record of the run is taken as soon as its
// second key matches; then a loose scan of both keys in list order.
template <class T, class Second>
T* keyedLookup(const Array<T>& list, const char* key, Second second)
{
    if (!key)
        return nullptr;
    T* found = binarySearch(list, key, [&](T& r, bool&) -> T* { return second(r) ? &r : nullptr; });
    if (found)
        return found;
    for (int i = 0; i < list.count; ++i)
        if (T* r = list.items[i]; r && strEqual(keyOf(*r), key) && second(*r))
            return r;
    return nullptr;
}

bool givenAndDiffers(const char* wanted, const char* have) { return wanted && *wanted && !strEqual(have, wanted); }

AirRefProcedure* procedureLookup(const DArray<AirRefProcedure>& list, const char* name, const char* airport,
                                 const char* icao)
{
    for (int i = 0; i < list.count; ++i) {
        AirRefProcedure* p = list.items[i];
        if (strEqual(p->name, name) && strEqual(p->airport, airport) && !givenAndDiffers(icao, p->icao))
            return p;
    }
    return nullptr;
}

// A stable sort by the key's bytes: the order that swapping neighbours until none is out
// of order gives, in n log n.
template <class T>
void sortByKey(Array<T>& list)
{
    std::stable_sort(list.items, list.items + list.count,
                     [](const T* a, const T* b) { return byteCompare(keyOf(*a), keyOf(*b)) < 0; });
}

// The runways' second pass: neighbours are out of order only when their airports are
// loosely equal and the first ident is greater, so each run of neighbours with loosely
// equal airports is ordered by ident on its own, and no runway leaves its run.
void sortRunwayIdents(Array<GndRefRunway>& list)
{
    int start = 0;
    while (start < list.count) {
        int end = start + 1;
        while (end < list.count && strEqual(list.items[end - 1]->airport, list.items[end]->airport))
            ++end;
        std::stable_sort(list.items + start, list.items + end, [](const GndRefRunway* a, const GndRefRunway* b) {
            return byteCompare(a->ident, b->ident) < 0;
        });
        start = end;
    }
}

}  // namespace

GeoRefNavaid* RNavDb::findNavaid(const char* ident, const char* icao, const char* airport, WCoord* near) const
{
    if (near)
        near->convertTo(0);
    return geoRef ? fixLookup(geoRef->navaids, ident, icao, airport, near) : nullptr;
}

GeoRefWaypoint* RNavDb::findWaypoint(const char* ident, const char* icao, const char* airport, WCoord* near) const
{
    if (near)
        near->convertTo(0);
    return geoRef ? fixLookup(geoRef->waypoints, ident, icao, airport, near) : nullptr;
}

GeoRefHolding* RNavDb::findHolding(const char* fixIdent, const char* fixIcao) const
{
    if (!geoRef)
        return nullptr;
    return keyedLookup(geoRef->holdings, fixIdent,
                       [&](const GeoRefHolding& h) { return strEqual(h.fixIcao, fixIcao); });
}

GndRefAirport* RNavDb::findAirport(const char* ident, const char* icao) const
{
    if (!gndRef)
        return nullptr;
    return keyedLookup(gndRef->airports, ident,
                       [&](const GndRefAirport& a) { return !icao || strEqual(a.icao, icao); });
}

GndRefRunway* RNavDb::findRunway(const char* ident, const char* airport, const char* icao) const
{
    if (!gndRef)
        return nullptr;
    for (int i = 0; i < gndRef->runways.count; ++i) {
        GndRefRunway* r = gndRef->runways.items[i];
        if (strEqual(r->airport, airport) && !givenAndDiffers(icao, r->icao) && strEqual(r->ident, ident))
            return r;
    }
    return nullptr;
}

GndRefRunway* RNavDb::findAirportRunway(const char* ident, const GndRefAirport* airport) const
{
    if (!airport)
        return nullptr;
    for (int i = 0; i < airport->runways.count; ++i)
        if (GndRefRunway* r = airport->runways.items[i]; r && strEqual(r->ident, ident))
            return r;
    return nullptr;
}

AirRefEnroute* RNavDb::findAirway(const char* name, int level) const
{
    if (!airRef)
        return nullptr;
    for (int i = 0; i < airRef->airways.count; ++i) {
        AirRefEnroute* a = airRef->airways.items[i];
        if (strEqual(a->name, name) && (a->level != 0) == (level != 0))
            return a;
    }
    return nullptr;
}

AirRefRegion* RNavDb::findRegion(const char* ident) const
{
    if (!airspace)
        return nullptr;
    for (int i = 0; i < airspace->regions.count; ++i)
        if (strEqual(airspace->regions.items[i]->ident, ident))
            return airspace->regions.items[i];
    return nullptr;
}

AirRefRestrict* RNavDb::findRestrict(const char* designation, const char* icao) const
{
    if (!airspace)
        return nullptr;
    for (int i = 0; i < airspace->restricts.count; ++i) {
        AirRefRestrict* r = airspace->restricts.items[i];
        if (strEqual(r->designation, designation) && strEqual(r->icao, icao))
            return r;
    }
    return nullptr;
}

AirRefProcedure* RNavDb::findSid(const char* name, const char* airport, const char* icao) const
{
    return airRef ? procedureLookup(airRef->sids, name, airport, icao) : nullptr;
}

AirRefProcedure* RNavDb::findStar(const char* name, const char* airport, const char* icao) const
{
    return airRef ? procedureLookup(airRef->stars, name, airport, icao) : nullptr;
}

AirRefProcedure* RNavDb::findApproach(const char* name, const char* airport, const char* icao) const
{
    return airRef ? procedureLookup(airRef->approaches, name, airport, icao) : nullptr;
}

AirRefProcedure* RNavDb::findFinal(const char* name, const char* airport, const char* icao) const
{
    return airRef ? procedureLookup(airRef->finals, name, airport, icao) : nullptr;
}

AirRefProcedure* RNavDb::findProcedure(const char* name, const char* airport, const char* icao) const
{
    if (AirRefProcedure* p = findSid(name, airport, icao))
        return p;
    if (AirRefProcedure* p = findStar(name, airport, icao))
        return p;
    return findApproach(name, airport, icao);
}

RNavPoint* RNavDb::findNearestFix(const char* ident, WCoord& near, int* kind, char* icao) const
{
    near.convertTo(0);
    float best = 1e9f;
    RNavPoint* result = nullptr;
    auto consider = [&](RNavPoint& p, const char* key, const char* code, int codeKind) {
        if (!strEqual(key, ident))
            return;
        const double dx = near.x - p.position.x, dy = near.y - p.position.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (!(d < best))
            return;
        result = &p;
        best = static_cast<float>(d);
        if (kind)
            *kind = codeKind;
        if (icao) {
            std::strncpy(icao, code, 3);
            icao[3] = '\0';
        }
    };
    if (gndRef)
        for (int i = 0; i < gndRef->airports.count; ++i) {
            GndRefAirport& a = *gndRef->airports.items[i];
            consider(a.point, a.ident, a.icao, kRNavAirport);
        }
    if (geoRef) {
        for (int i = 0; i < geoRef->navaids.count; ++i) {
            GeoRefNavaid& n = *geoRef->navaids.items[i];
            consider(n.point, n.ident, n.icao, kRNavNavaid);
        }
        for (int i = 0; i < geoRef->waypoints.count; ++i) {
            GeoRefWaypoint& w = *geoRef->waypoints.items[i];
            consider(w.point, w.ident, w.icao, kRNavWaypoint);
        }
        for (int i = 0; i < geoRef->holdings.count; ++i) {
            GeoRefHolding& h = *geoRef->holdings.items[i];
            consider(h.point, h.fixIdent, h.fixIcao, kRNavHolding);
        }
    }
    return result;
}

int RNavDb::procedureServesRunway(const AirRefProcedure& procedure, const char* runway)
{
    for (int i = 0; i < procedure.legs.count; ++i) {
        const char* transition = procedure.legs.items[i]->transition;
        if (strEqual(transition, runway) || strEqual(transition, "ALL"))
            return 1;
    }
    return 0;
}

namespace {

// Sorts a list whose sorted bit is clear and that holds more than two records.
template <class T>
bool sortList(Array<T>& list, RNavStyle& style)
{
    if ((style.state & kStateSorted) || list.count <= 2)
        return false;
    sortByKey(list);
    style.state = static_cast<std::int16_t>(style.state | kStateSorted);
    return true;
}

}  // namespace

int RNavDb::sort()
{
    if (loadState < 3)
        link();
    if (geoRef) {
        sortList(geoRef->navaids, styles[kStyleNavaid]);
        sortList(geoRef->waypoints, styles[kStyleWaypoint]);
        sortList(geoRef->holdings, styles[kStyleHolding]);
    }
    if (gndRef) {
        sortList(gndRef->airports, styles[kStyleAirport]);
        if (sortList(gndRef->runways, styles[kStyleRunway]))
            sortRunwayIdents(gndRef->runways);
        // Runways count as sorted however short their list.
        styles[kStyleRunway].state = static_cast<std::int16_t>(styles[kStyleRunway].state | kStateSorted);
    }
    if (airRef) {
        sortList(airRef->airways, styles[kStyleAirway]);
        sortList(airRef->sids, styles[kStyleSid]);
        sortList(airRef->stars, styles[kStyleStar]);
        sortList(airRef->approaches, styles[kStyleApproach]);
        sortList(airRef->finals, styles[kStyleFinal]);
    }
    if (airspace) {
        sortList(airspace->regions, styles[kStyleRegion]);
        sortList(airspace->restricts, styles[kStyleRestrict]);
    }
    loadState = 3;
    return 3;
}
