// Folding the records of an importer into the stored ones: a repeated record only adds
// its trailing texts, holdings at one fix widen their altitude band, and airspaces that
// come one boundary point per record grow a point list. Searches run from the last
// record to the first.

#include <algorithm>
#include <cstring>

#include "foundation/StringSearch.h"
#include "navigation/RNavDb.h"

namespace {

template <std::size_t N>
void copyText(char (&to)[N], const char (&from)[N])
{
    std::memcpy(to, from, N);
}

template <class T, class Same>
T* lastMatch(const Array<T>& list, Same same)
{
    for (int i = list.count - 1; i >= 0; --i)
        if (same(*list.items[i]))
            return list.items[i];
    return nullptr;
}

// A boundary point from one input record, in the record's units.
template <class T>
AirBoundaryPoint* boundaryPoint(const T& r, float upperLimit)
{
    auto* b = new AirBoundaryPoint;
    b->sequence = r.sequence;
    b->point.position = WCoord(r.latitude, r.longitude, 0, 2);
    b->centre = WCoord(r.centreLatitude, r.centreLongitude, 0, 2);
    b->arcDistance = r.arcDistance;
    b->arcBearing = r.arcBearing;
    b->lowerLimit = r.lowerLimit;
    b->upperLimit = upperLimit;
    return b;
}

// Appends the point, deleting it when the list cannot take it.
void addPoint(DArray<AirBoundaryPoint>& points, AirBoundaryPoint* b)
{
    if (!points.add(b))
        delete b;
}

}  // namespace

int RNavDb::mergeNavaid(GeoRefNavaid* navaid)
{
    if (!geoRef || !navaid)
        return 0;
    GeoRefNavaid* stored =
        lastMatch(geoRef->navaids, [&](const GeoRefNavaid& n) { return strEqual(n.ident, navaid->ident); });
    if (!stored)
        return 0;
    copyText(stored->text6, navaid->text6);
    copyText(stored->text7, navaid->text7);
    delete navaid;
    return 1;
}

int RNavDb::mergeWaypoint(GeoRefWaypoint* waypoint)
{
    if (!geoRef || !waypoint)
        return 0;
    GeoRefWaypoint* stored =
        lastMatch(geoRef->waypoints, [&](const GeoRefWaypoint& w) { return strEqual(w.ident, waypoint->ident); });
    if (!stored)
        return 0;
    copyText(stored->text9, waypoint->text9);
    copyText(stored->text10, waypoint->text10);
    delete waypoint;
    return 1;
}

int RNavDb::mergeAirport(GndRefAirport* airport)
{
    if (!gndRef || !airport)
        return 0;
    GndRefAirport* stored =
        lastMatch(gndRef->airports, [&](const GndRefAirport& a) { return strEqual(a.ident, airport->ident); });
    if (!stored)
        return 0;
    copyText(stored->text7, airport->text7);
    copyText(stored->text8, airport->text8);
    delete airport;  // its reference lists own nothing
    return 1;
}

int RNavDb::mergeRunway(GndRefRunway* runway)
{
    if (!gndRef || !runway)
        return 0;
    GndRefRunway* stored = lastMatch(gndRef->runways, [&](const GndRefRunway& r) {
        return strEqual(r.ident, runway->ident) && strEqual(r.airport, runway->airport) &&
               strEqual(r.icao, runway->icao);
    });
    if (!stored)
        return 0;
    delete runway;
    return 1;
}

int RNavDb::addHolding(GeoRefHolding* holding)
{
    if (!geoRef || !holding)
        return 0;
    // Holdings that agree in fix and text are one; their course and turn radius are not
    // compared, as no pair of values could fail the tolerance meant for them.
    GeoRefHolding* stored = lastMatch(geoRef->holdings, [&](const GeoRefHolding& h) {
        return strEqual(h.fixIdent, holding->fixIdent) && strEqual(h.fixIcao, holding->fixIcao) &&
               strEqual(h.text5, holding->text5);
    });
    if (stored) {
        stored->altitude = std::min(stored->altitude, holding->altitude);
        stored->maxAltitude = std::max(stored->maxAltitude, holding->maxAltitude);
        delete holding;
        return 1;
    }
    if (geoRef->holdings.add(holding))
        styles[kStyleHolding].state = 0;
    else
        delete holding;
    return 1;
}

int RNavDb::addRegionPoint(AirRefRegion* region)
{
    if (!airspace || !region)
        return 0;
    AirBoundaryPoint* b = boundaryPoint(*region, std::max(region->limitA, region->limitB));
    AirRefRegion* stored =
        lastMatch(airspace->regions, [&](const AirRefRegion& r) { return strEqual(r.ident, region->ident); });
    // The new point must be linked too; points linked before are not converted again.
    styles[kStyleRegion].state = 0;
    if (stored) {
        addPoint(stored->points, b);
        delete region;
        return 2;
    }
    region->points.clear(1);
    region->outlines.clear(2);
    addPoint(region->points, b);
    region->point.position = WCoord(region->latitude, region->longitude, 0, 2);
    region->regionClass = 211;
    if (!airspace->regions.add(region))
        delete region;
    return 1;
}

int RNavDb::addRestrictPoint(AirRefRestrict* restricted)
{
    if (!airspace || !restricted)
        return 0;
    AirBoundaryPoint* b = boundaryPoint(*restricted, restricted->upperLimit);
    AirRefRestrict* stored = lastMatch(airspace->restricts, [&](const AirRefRestrict& r) {
        return strEqual(r.designation, restricted->designation) && strEqual(r.icao, restricted->icao);
    });
    styles[kStyleRestrict].state = 0;
    if (stored) {
        addPoint(stored->points, b);
        delete restricted;
        return 2;
    }
    restricted->points.clear(1);
    restricted->outlines.clear(2);
    addPoint(restricted->points, b);
    restricted->point.position = WCoord(restricted->latitude, restricted->longitude, 0, 2);
    if (!airspace->restricts.add(restricted))
        delete restricted;
    return 1;
}
