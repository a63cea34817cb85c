/*
 * Gives access to a record's screen point by kind, releases leg lists, and converts boundary
 * points between file units and metres and radians, keeping the values read so they can be given
 * back unchanged.
 */
#include "navigation/RNavRecords.h"

#include "foundation/AngleConstants.h"

namespace {

constexpr double kMetresPerNm = 1852;
constexpr double kMetresPerFoot = 0.3048;

}  // namespace

// The cast is unchecked, so the kind must match the record. Airways and procedures have no single
// point and give null.
RNavPoint* rnavPointOf(RNavRecord* record, int kind)
{
    if (!record)
        return nullptr;
    switch (kind) {
    case kRNavNavaid: return &static_cast<GeoRefNavaid*>(record)->point;
    case kRNavWaypoint: return &static_cast<GeoRefWaypoint*>(record)->point;
    case kRNavHolding: return &static_cast<GeoRefHolding*>(record)->point;
    case kRNavAirport: return &static_cast<GndRefAirport*>(record)->point;
    case kRNavRunway: return &static_cast<GndRefRunway*>(record)->point;
    case kRNavRegion: return &static_cast<AirRefRegion*>(record)->point;
    case kRNavRestrict: return &static_cast<AirRefRestrict*>(record)->point;
    default: return nullptr;
    }
}

AirRefEnroute::~AirRefEnroute() { legs.clear(1); }

AirRefProcedure::~AirRefProcedure() { legs.clear(1); }

void AirBoundaryPoint::toLinkedUnits()
{
    // A second conversion would scale the values twice.
    if (linked)
        return;
    fileValues[0] = arcDistance;
    fileValues[1] = arcBearing;
    fileValues[2] = lowerLimit;
    fileValues[3] = upperLimit;
    // 5 nautical miles become 9260 metres.
    arcDistance = static_cast<float>(arcDistance * kMetresPerNm);
    arcBearing = static_cast<float>(arcBearing * kDegToRad);
    lowerLimit = static_cast<float>(lowerLimit * kMetresPerFoot);
    upperLimit = static_cast<float>(upperLimit * kMetresPerFoot);
    linked = true;
}

void AirBoundaryPoint::fileUnits(float& distance, float& bearing, float& lower, float& upper) const
{
    if (!linked) {
        distance = arcDistance;
        bearing = arcBearing;
        lower = lowerLimit;
        upper = upperLimit;
        return;
    }
    auto back = [](float now, float read, double factor) {
        // A value unchanged since the conversion returns exactly as read, free of rounding: 1000
        // feet stay 1000. One changed to 609.6 metres is divided back to 2000.
        return static_cast<float>(read * factor) == now ? read : static_cast<float>(now / factor);
    };
    distance = back(arcDistance, fileValues[0], kMetresPerNm);
    bearing = back(arcBearing, fileValues[1], kDegToRad);
    lower = back(lowerLimit, fileValues[2], kMetresPerFoot);
    upper = back(upperLimit, fileValues[3], kMetresPerFoot);
}
