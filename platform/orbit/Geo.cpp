#include "orbit/Geo.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

cGeo::cGeo(const cEciTime& eci, const cEarthModel* model)
{
    const cVector3& r = eci.position();
    const double a = model->equatorialRadius;
    const double e2 = model->flattening * (2.0 - model->flattening);
    // The earth-fixed frame is the inertial one turned by the sidereal time about z.
    double lon = std::fmod(std::atan2(r.y, r.x) - eci.date().toGmst(), kTwoPi);
    if (lon < 0.0)
        lon += kTwoPi;
    const double p = std::sqrt(r.x * r.x + r.y * r.y);
    // Fixed-point iteration on the latitude; the height form used holds at the poles too.
    double lat = std::atan2(r.z, p * (1.0 - e2));
    double h = 0.0;
    for (int i = 0; i < 20; ++i) {
        const double s = std::sin(lat);
        const double n = a / std::sqrt(1.0 - e2 * s * s);
        h = p * std::cos(lat) + r.z * s - a * a / n;
        const double next = std::atan2(r.z, p * (1.0 - e2 * n / (n + h)));
        if (std::fabs(next - lat) < 1e-15) {
            lat = next;
            break;
        }
        lat = next;
    }
    const double s = std::sin(lat);
    const double n = a / std::sqrt(1.0 - e2 * s * s);
    h = p * std::cos(lat) + r.z * s - a * a / n;
    latitude_ = lat;
    longitude_ = lon;
    altitude_ = h;
}
