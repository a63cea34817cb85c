#pragma once
// A reference of coordinates on the WGS-84 ellipsoid: geographic (longitude, latitude
// in degrees, height in metres) or geocentric (ECEF metres).

#include <string>

#include <osg/CoordinateSystemNode>
#include <osg/Referenced>
#include <osg/Vec3d>
#include <osg/ref_ptr>

namespace globe {

class SpatialReference : public osg::Referenced {
public:
    // "wgs84", "epsg:4326" or "geographic"; "geocentric" or "ecef". Null for others.
    static osg::ref_ptr<SpatialReference> create(const std::string& init);

    bool isGeographic() const { return !geocentric_; }
    bool isGeocentric() const { return geocentric_; }
    const osg::EllipsoidModel* getEllipsoid() const { return ellipsoid_.get(); }
    osg::ref_ptr<SpatialReference> getGeographicSRS() const;
    osg::ref_ptr<SpatialReference> getGeocentricSRS() const;

    // (lon, lat, height) in degrees to ECEF and back.
    osg::Vec3d geodeticToWorld(const osg::Vec3d& lonLatHeight) const;
    osg::Vec3d worldToGeodetic(const osg::Vec3d& world) const;

    // The point at height 0 under (lat, lon) degrees and the ellipsoid's up vector there.
    void surfacePoint(double latDeg, double lonDeg, osg::Vec3d& point, osg::Vec3d& up) const;

private:
    explicit SpatialReference(bool geocentric);
    bool geocentric_;
    osg::ref_ptr<osg::EllipsoidModel> ellipsoid_;
};

}  // namespace globe
