#pragma once
// Earth models under the coordinate conversions: the table of reference ellipsoids,
// the process-wide current ellipsoid (kilometres), its radii of curvature, the two
// geocentric-to-geodetic methods, the ENU rotation and metres per degree.
//
// Results land in shared scratch values (ellipsoidScratch()) that the next call
// overwrites; callers read them right after the call. Nothing here is reentrant.

// Equatorial radius a and polar radius b (metres) of table row index 0..26; any
// other index leaves both outputs unchanged.
void ellipsoidAxes(int index, double& a, double& b);

// The current ellipsoid in kilometres; a = -1 until first use.
struct CurrentEllipsoid {
    double a;
    double b;
    double f;
    double e;
    double e2;
};
const CurrentEllipsoid& currentEllipsoid();

void ensureEllipsoid();                 // WGS 84 when still unset
void setEllipsoid(double a, double b);  // kilometres
void resetEllipsoid();                  // WGS 84 unconditionally

struct EllipsoidScratch {
    // radii at the last latitude given to ellipsoidRadiiAt (km)
    double N;
    double M;
    double R;
    // geocentric X, Y, Z (km)
    double X;
    double Y;
    double Z;
    // geodetic latitude, longitude (degrees) and height (km)
    double lat;
    double lon;
    double h;
    double enu[3][3];
    // metres per degree of latitude and of longitude at mpdLat
    double mLat;
    double mLon;
    float mpdLat;
};
EllipsoidScratch& ellipsoidScratch();

double ellipsoidRadiiAt(double lat);  // fills N, M, R; returns R
// The same from the sine and cosine of the latitude (radians), when the caller has them.
double ellipsoidRadiiFrom(double sinLat, double cosLat);
// N alone (km) from the sine of the latitude, the same number ellipsoidRadiiFrom leaves,
// with the scratch values left alone: a geodetic point's geocentric metres need no more.
double primeVerticalRadiusFrom(double sinLat);
double ellipsoidRadiusAt(double lat);  // R
double geodeticToGeocentricLatitude(double lat, double hKm);
double geocentricToGeodeticLatitude(double lat, double hKm);
const double (*ecefToEnuMatrix(double lat, double lon))[3];
double geodeticToEcefKm(double lat, double lon, double hKm);  // returns Z
void ecefKmToGeodetic();                                      // scratch X, Y, Z -> scratch lat, lon, h (iterative)

// Closed form (Heikkinen) on table ellipsoid index, metres and degrees.
void ecefToGeodetic(double x, double y, double z, double& lat, double& lon, double& h, int index);
void geodeticToEcef(double lat, double lon, double h, double& x, double& y, double& z, int index);

// Fills the metres-per-degree scratch values, recomputing only for a new latitude.
void metresPerDegreeAt(float lat);
