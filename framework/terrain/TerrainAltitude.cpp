// Ground altitude under a point, line of sight over the ground and the Earth's horizon.
#include <cmath>
#include <type_traits>

#include "terrain/TerrainRep.h"

namespace {

constexpr double kHorizonRadius = 6371000.0;
constexpr double kHorizonRadiusSquared = 40589641000000.0;
constexpr double kSphereRadius = 6378137.0;

WCoord noPoint() { return WCoord(0, 0, 0, kNoPoint); }

// The flag a layer's own lookup leaves when nothing lies under the point.
template <class Layer>
int noDataOf(const Layer& layer)
{
    if constexpr (std::is_base_of_v<ElevLayer, Layer>)
        return layer.notFound;
    else
        return layer.noData;
}

// A user function in place of a layer's lookup, kept off the path of the layers' own.
template <class Slot>
[[gnu::noinline, gnu::cold]] float askCallback(Slot& source, const WCoord& point)
{
    WCoord asked = point;
    return source.altitudeCallback(&asked, 0.0);
}

// One source's say: its callback's value, which counts unless it is the no-data value,
// else its own lookup's, which counts unless the lookup found nothing there.
template <class Slot>
inline void consult(Slot& source, const WCoord& point, float& best)
{
    if (!source.useForAltitude || !source.hasData())
        return;
    float value;
    if (source.altitudeCallback) [[unlikely]] {
        value = askCallback(source, point);
        if (!(value > kNoAltitude))
            return;
    } else {
        value = source.altitudeAt(point);
        if (noDataOf(source))
            return;
    }
    if (value > best)
        best = value;
}

}  // namespace

float TerrainRep::getAltitude(const WCoord& point)
{
    // Nothing at or below the no-data value counts, so it stands for "none found".
    float best = kNoAltitude;
    consult(elev, point, best);
    consult(wFrame, point, best);
    consult(osgFrame, point, best);
    consult(openFlt, point, best);
    consult(navChart, point, best);
    return best > kNoAltitude ? best : static_cast<float>(centre.z);
}

float TerrainRep::getAltitudeAt(float x, float y) { return getAltitude(WCoord(x, y, 0, 0)); }

float TerrainRep::sightStepOf(float step) const
{
    if (step > 0)
        return step;
    return sightStep;
}

int TerrainRep::lineOfSight(const WCoord& from, const WCoord& to, WCoord* out, float step)
{
    const bool geodetic = from.ctype == 2;
    const double d = geodetic ? from.geoDistanceTo(to) : std::sqrt(from.squaredDistanceTo(to.x, to.y, to.z));
    const double heading = geodetic ? from.bearingTo(to) : from.headingTo(to.x, to.y);
    const double pitch = from.pitchTo(to);
    double s = sightStepOf(step);
    // A terrain that never had an extent has no step of its own: the march would not end.
    if (!(s > 0))
        s = d / 100;
    if (d < 1) {
        if (out)
            *out = noPoint();
        return 1;
    }
    WCoord raised = from;
    raised.z += 1;
    for (int k = 1;; ++k) {
        const double l = k * s;
        if (k > 1 && !(l < d))
            break;
        const WCoord p = *raised.project(heading, pitch, l);
        if (getAltitude(p) > p.z + 1) {
            if (out)
                *out = p;
            return 0;
        }
    }
    if (out)
        *out = noPoint();
    if (!horizonCheck)
        return 1;
    WCoord horizon;
    if (!horizonHides(from, to, &horizon))
        return 1;
    if (out)
        *out = horizon;
    return 0;
}

int TerrainRep::horizonHides(WCoord from, WCoord to, WCoord* horizon) const
{
    from.convertTo(2);
    to.convertTo(2);
    const double a = from.z + kHorizonRadius;
    const double bb = a * a - kHorizonRadiusSquared;
    // An observer below the sphere sees no horizon: taken as one right at hand.
    if (!(bb >= 1))
        return 0;
    const double b = std::sqrt(bb);
    const double c = from.geoDistanceTo(to);
    if (b > c)
        return 0;
    const double dh = std::sqrt(b * b - 2 * b * c + c * c + kHorizonRadiusSquared) - kHorizonRadius;
    if (to.z > dh)
        return 0;
    if (horizon)
        *horizon = *from.interpolateGeo(to, static_cast<float>(b / c));
    return 1;
}

int TerrainRep::horizonPoint(WCoord& from, WCoord& to, WCoord* out)
{
    from.convertTo(2);
    to.convertTo(2);
    return horizonHides(from, to, out);
}

float TerrainRep::grazingHeight(const WCoord& a, const WCoord& b) const
{
    const float d = static_cast<float>(a.geoDistanceTo(b));
    float k = static_cast<float>(kSphereRadius / (a.z + kSphereRadius));
    k = k < -1 ? -1 : (k > 1 ? 1 : k);
    return static_cast<float>((1 / std::cos(d / kSphereRadius - std::acos(k)) - 1) * kSphereRadius);
}

float TerrainRep::horizonDistance(const WCoord& point) const
{
    const double z = point.z;
    if (z <= 0)
        return 0;
    return static_cast<float>(std::sqrt(2 * z * kSphereRadius + z * z));
}
