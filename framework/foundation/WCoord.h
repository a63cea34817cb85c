#pragma once
// The position type of the whole system: three numbers read according to a
// coordinate type, with a UTM zone and letter, converting itself in place.
//
//   type 0 flat      x east, y north (metres; 40075016.6856 m for 360 degrees)
//   type 1 geocentric X, Y, Z metres on the current ellipsoid
//   type 2 geodetic  x latitude, y longitude (degrees), z altitude
//   type 3 UTM       x easting, y northing; zone and letter ('S' south)
//   type 4 reserved  a conversion target that yields a geodetic point
//   type 5 local     metres east and north of an origin given at conversion time
//
// Operations documented as returning a static point return the address of a buffer
// owned by that operation and overwritten by its next call: copy the value at once.
// Headings and bearings are radians clockwise from north.

#include "foundation/DoublePoint.h"

#include <cstdint>
#include <cstdio>

struct Coord2D;
struct Coord3D;
class UserDataSource;

// The sines and cosines of a geodetic point's latitude and longitude, worked out once
// for the conversions of that point that each need them.
struct GeoAngles {
    double sinLat;
    double cosLat;
    double sinLon;
    double cosLon;
};

struct WCoord {
    double x = 0;
    double y = 0;
    double z = 0;
    std::int16_t zone = 24;
    std::int16_t letter = 'N';
    std::int32_t ctype = 0;

    WCoord() = default;
    WCoord(double x_, double y_, double z_, int type) : x(x_), y(y_), z(z_), ctype(type) {}

    // Setters
    void setUtm(double easting, double northing, const char* zoneText);
    void setUtm(double easting, double northing, int zoneNumber, char zoneLetter);
    void setUtmZone(int zoneNumber, char zoneLetter);
    void swapLatLon();
    const char* utmZoneText() const;  // scratch string, "%02d%c"
    char utmZoneLetter() const;

    // Conversions (in place; each pairwise step acts only on its own source type)
    void convertTo(int type);
    WCoord convertedTo(int type) const;
    void flatToGeo();
    void geoToFlat();
    void geoToGeocentric();
    // The same with this type-2 point's angles known (its geoAngles()).
    void geoToGeocentric(const GeoAngles& angles);
    // The angles of this point's x (latitude) and y (longitude), in degrees.
    GeoAngles geoAngles() const;
    void geocentricToGeo();
    void geoToUtm();
    void utmToGeo();
    void flatToUtm();
    void utmToFlat();
    void flatToGeocentric();
    void geocentricToFlat();
    void geocentricToUtm();
    void utmToGeocentric();
    int geocentricToGeoExact();  // closed form on WGS 84; 1 when it converted
    int geoToGeocentricWgs84();  // fixed WGS 84 constants in metres; 1 when it converted
    void toFlat();
    double getLat() const;
    double getLon() const;
    double flatX() const;
    double flatY() const;
    int checkRange(bool fix);

    // Local frames (type 5); origin latitude, longitude (and altitude) in x, y (z).
    void toLocal(const Point3d& origin, float headingDeg);
    void toLocalEastNorth(const Point2d& origin);
    void fromLocal(const Point3d& origin, float headingDeg);
    void flatToGeoAround(const WCoord& origin);
    // This point's x and y as flat metres about the origin, whatever its type, on to
    // geocentric metres in one call, with the geodetic point and its angles met on the way:
    // the numbers of flatToGeoAround (from type 0), geoAngles and geoToGeocentric in turn.
    void flatAroundToGeocentric(const WCoord& origin, WCoord& geodetic, GeoAngles& angles);

    // Arithmetic on the raw numbers (static results of this point's type)
    WCoord* offsetBy(const WCoord& other) const;
    WCoord* offsetByVector(const Point3d& v) const;
    WCoord* difference(const WCoord& other) const;
    WCoord* differenceVector(const Point3d& v) const;
    WCoord* scaled(double k) const;

    // Text
    void write(std::FILE* file) const;
    int read(std::FILE* file);  // 1 when all three lines were scanned
    // The type a stored point of that code has, as read takes it: a code from 0 to 99 as it
    // stands; any other (old records stored other codes) geodetic when x and y are a
    // latitude and a longitude, else flat.
    static int storedType(int code, double x, double y);
    const char* toText() const;
    const char* toTextAs(int type) const;

    // User data (the parameter block "WCoord")
    void setUserData(UserDataSource* ui);
    void getUserData(const char* name) const;

    // Distances (metres)
    double squaredDistanceTo(double ox, double oy, double oz) const;
    double distanceTo(const WCoord& other) const;
    double distance(const WCoord& other) const;
    double horizontalDistanceTo(const WCoord& other) const;
    double geoDistanceTo(const WCoord& other) const;
    void axisDistancesTo(const WCoord& other, double& dx, double& dy) const;
    void axisDistancesTo(const Coord2D& other, double& dx, double& dy) const;
    void axisDistancesTo(const Coord3D& other, double& dx, double& dy) const;
    double geoAxisDistancesTo(const WCoord& other, double& dx, double& dy) const;
    double northSouthDistanceTo(const WCoord& other) const;
    double eastWestDistanceTo(const WCoord& other) const;
    static double noDistance() { return 999999999; }
    // A longitude brought into -180..180 at once, as a reader does before it makes flat
    // metres of it: the way back takes off one turn only, so a longitude further round
    // would move by a turn at every save.
    static double withinOneTurn(double lon);
    bool hasValidDistanceTo(const WCoord& other) const;

    // Headings and pitch (radians)
    double headingTo(double ox, double oy) const;
    double headingToward(const WCoord& other) const;
    double bearingTo(const WCoord& other) const;
    static double headingDifference(const WCoord& origin, const WCoord& a, const WCoord& b);
    static double bearingDifference(const WCoord& origin, const WCoord& a, const WCoord& b);
    double relativeHeading(const WCoord& other, float h) const;
    double pitchTo(const WCoord& other) const;
    double pitchToCoord3D(const Coord3D& p) const;
    double pitchToGeo(const WCoord& other) const;
    void headingPitchDistanceTo(const WCoord& other, double& heading, double& pitch, double& dist) const;

    // Angles between directions
    double angleBetween(const WCoord& a, const WCoord& b) const;
    double arcLength(const WCoord& a, const WCoord& b) const;
    float geoArcLength(const WCoord& a, const WCoord& b) const;

    // Projection and moves
    WCoord* projectGeo(double heading, double pitch, double dist) const;
    WCoord* project(double heading, double pitch, double dist) const;
    void moveBy(double heading, double pitch, double dist);
    WCoord* projectToward(const WCoord& other, double dist) const;
    WCoord* projectAlongHeadingTo(const WCoord& other, double dist) const;
    WCoord* turnPointAbout(const WCoord& other, double angle) const;
    WCoord* circleAround(const WCoord& centre, float speed, float time) const;
    WCoord* offsetXY(double dx, double dy) const;
    WCoord* offsetMetres(double dx, double dy) const;
    WCoord* interpolateGeo(const WCoord& other, double t) const;
    WCoord* lerp(const WCoord& other, float t) const;
    WCoord* midPointTo(const WCoord& other) const;
    WCoord* geoBoxCentre(const WCoord& other) const;
    void setMidPoint(const WCoord& a, const WCoord& b);
    int inBox(const WCoord& a, const WCoord& b) const;
    void scatterHorizontally(double minDist, double maxDist);
    void scatter(double minDist, double maxDist);

    // Plane geometry on this point's x, y
    // Turns (px, py) clockwise by angle (radians) about this point, single-precision sine.
    void rotateXY(double angle, double px, double py, double& xOut, double& yOut) const;
    double distanceToSegment(const WCoord& a, const WCoord& b) const;
    double horizontalGap(const WCoord& other, double radius) const;  // distance - radius
    double gap(const WCoord& other, double radius) const;            // distanceTo - radius
    double gapToSpan(const WCoord& low, const WCoord& high, double radius) const;

    // Intersections
    // Converts this point and the three others to flat metres in place (they stay
    // converted), then the strict crossing of this-p2 with p3-p4; 1 with out set.
    int segmentsCross(WCoord& p2, WCoord& p3, WCoord& p4, WCoord& out);
    // Where a pursuer here at pursuerSpeed meets the target moving along heading and
    // pitch at targetSpeed; a static point, null when it cannot catch it.
    WCoord* interceptPoint(double pursuerSpeed, const WCoord& target, double heading, double pitch, double targetSpeed,
                           double leadTime, bool geodetic) const;

    // DIS orientations at this position (radians): heading, pitch, roll against the
    // geocentric Euler angles psi, theta, phi. Static triples.
    Point3d* eulerToGeocentric(double heading, double pitch, double roll) const;
    // The same at a geodetic point whose angles are known; the same static triple.
    static Point3d* eulerToGeocentricAt(const GeoAngles& angles, double heading, double pitch, double roll);
    // The same angles each rounded to float, as a state's orientation holds them: exactly
    // static_cast<float> of eulerToGeocentricAt's, in less time; a static triple of its own.
    static Point3d* eulerToGeocentricFloatsAt(const GeoAngles& angles, double heading, double pitch, double roll);
    Point3d* eulerFromGeocentric(double psi, double theta, double phi) const;
    Point3d* eulerToGeocentricByAxes(const Point3d& hpr) const;
    Point3d* eulerFromGeocentricByAxes(const Point3d& psiThetaPhi) const;

    // The process-wide local frame
    static void setLocalFrameModes(int localMode, int frameMode);
    void setFrameOrigin() const;
    static void setFrameOriginGeo(double lat, double lon, double alt);
    static void updateLocalFrame();
    Point3d* rotationToLocalFrame(double a, double b, double c) const;
    Point3d* rotationFromLocalFrame(double heading, double pitch, double roll) const;
    static Point3d* worldToFrame(double x, double y, double z);
    static Point3d* frameToWorld(double x, double y, double z);
};

// ((x1+x2)/2, (y1+y2)/2).
void midPoint2D(Point2d& out, double x1, double y1, double x2, double y2);
// Turns p clockwise by angle (radians) about (cx, cy), in place.
void rotateAbout2D(Point2d& p, double cx, double cy, double angle);
