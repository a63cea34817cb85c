/*
 * Converts between longitude, latitude and height on the WGS-84 ellipsoid and earth-centred
 * metres. Instances come from create or from the two getters, which make a new object on each
 * call. The geocentric flag labels a reference but does not alter the conversions. geodeticToWorld
 * and worldToGeodetic use degrees with longitude first, while the ellipsoid model works in radians
 * with latitude first, hence the swapped arguments.
 */
#include "globe/SpatialReference.h"

#include <cmath>

namespace globe {

namespace {
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

SpatialReference::SpatialReference(bool geocentric)
    : geocentric_(geocentric), ellipsoid_(new osg::EllipsoidModel(osg::WGS_84_RADIUS_EQUATOR, osg::WGS_84_RADIUS_POLAR))
{}

osg::ref_ptr<SpatialReference> SpatialReference::create(const std::string& init)
{
    const std::string s = lower(init);
    if (s == "wgs84" || s == "epsg:4326" || s == "geographic")
        return new SpatialReference(false);
    if (s == "geocentric" || s == "ecef")
        return new SpatialReference(true);
    // An unknown name gives null, so a caller passing free text must check the result.
    return nullptr;
}

osg::ref_ptr<SpatialReference> SpatialReference::getGeographicSRS() const { return new SpatialReference(false); }

osg::ref_ptr<SpatialReference> SpatialReference::getGeocentricSRS() const { return new SpatialReference(true); }

osg::Vec3d SpatialReference::geodeticToWorld(const osg::Vec3d& llh) const
{
    osg::Vec3d w;
    ellipsoid_->convertLatLongHeightToXYZ(osg::DegreesToRadians(llh.y()), osg::DegreesToRadians(llh.x()), llh.z(),
                                          w.x(), w.y(), w.z());
    return w;
}

osg::Vec3d SpatialReference::worldToGeodetic(const osg::Vec3d& w) const
{
    double lat = 0, lon = 0, h = 0;
    ellipsoid_->convertXYZToLatLongHeight(w.x(), w.y(), w.z(), lat, lon, h);
    return {osg::RadiansToDegrees(lon), osg::RadiansToDegrees(lat), h};
}

void SpatialReference::surfacePoint(double latDeg, double lonDeg, osg::Vec3d& p, osg::Vec3d& u) const
{
    const double a = ellipsoid_->getRadiusEquator();
    const double b = ellipsoid_->getRadiusPolar();
    const double e2 = 1 - (b * b) / (a * a);
    const double lat = osg::DegreesToRadians(latDeg), lon = osg::DegreesToRadians(lonDeg);
    // n is the radius of curvature in the prime vertical. At the equator n = a, and p lies at
    // distance a; at a pole n = a * a / b, so (1 - e2) * n comes out as b, the polar radius.
    const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    p.set(n * std::cos(lat) * std::cos(lon), n * std::cos(lat) * std::sin(lon), (1 - e2) * n * std::sin(lat));
    u = ellipsoid_->computeLocalUpVector(p.x(), p.y(), p.z());
    u.normalize();
}

}  // namespace globe
