/*
 * Converts between latitude and longitude in degrees and UTM metres with series around the central
 * meridian of a zone. geodeticToUtm picks the zone itself and reports it as number and text;
 * utmToGeodetic needs that zone and hemisphere letter back, because easting and northing alone
 * repeat in every zone. The two functions share only the ellipsoid constants.
 */
#include "foundation/Utm.h"

#include "foundation/AngleConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// kEp2 is kE2 / (1 - kE2). Literals further down are worked out from these too, such as
// 0.9933056200168332 = 1 - kE2 and 6335439.327337304 = kA * (1 - kE2), so a change here has to be
// carried through both functions.
constexpr double kA = 6378137;
constexpr double kK0 = 0.9996;
constexpr double kE2 = 0.006694379983166804;
constexpr double kEp2 = 0.006739496735207596;

// trunc() as an int, kept far inside the int range so that neither NaN nor a huge
// longitude reaches an undefined conversion or overflow.
int truncToInt(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

}  // namespace

int geodeticToUtm(double lat, double lon, double& northing, double& easting, char (&zoneText)[kUtmZoneTextSize])
{
    // From -180 up, this brings the longitude into -180 to 180, with 180 itself becoming -180: 190
    // gives 370 - 360 - 180 = -170.
    lon = (lon + 180) - std::trunc((lon + 180) / 360) * 360 - 180;

    int zone;
    if (lat >= 56 && lat < 64 && lon >= 3 && lon < 12)
        zone = 32;
    else
        zone = 1 - truncToInt((lon + 180) / -6);
    // In this band the even zones 32, 34 and 36 are not used; their longitudes go to the wider odd
    // neighbours.
    if (lat >= 72 && lat < 84) {
        if (lon >= 0 && lon < 9)
            zone = 31;
        else if (lon >= 9 && lon < 21)
            zone = 33;
        else if (lon >= 21 && lon < 33)
            zone = 35;
        else if (lon >= 33 && lon < 42)
            zone = 37;
    }
    std::snprintf(zoneText, sizeof zoneText, "%d%c", zone, lat < 0 ? 'S' : 'N');

    const double phi = lat * kDegToRad;
    const double sp = std::sin(phi);
    const double cp = std::cos(phi);
    const double tp = std::tan(phi);
    const double N = kA / std::sqrt(1 - kE2 * sp * sp);
    const double T = tp * tp;
    const double C = kEp2 * cp * cp;
    // The middle of the zone, 9 degrees for zone 32. A below is the distance from it in radians,
    // shrunk by the cosine of the latitude.
    const double centralMeridian = 6.0 * zone - 183;
    const double A = (lon - centralMeridian) * kDegToRad * cp;
    const double A2 = A * A;
    const double A3 = A2 * A;
    const double A4 = A3 * A;
    const double A5 = A4 * A;
    const double A6 = A5 * A;

    easting =
        kK0 * N * (A + (1 - T + C) * A3 / 6 + (5 - 18 * T + T * T + 72 * C - 0.39089081064204056) * A5 / 120) + 500000;

    // Length of the meridian from the equator to this latitude; the series below adds what the
    // distance from the central meridian contributes.
    const double M = kA * (0.9983242984545433 * phi - 0.0025146070578944673 * std::sin(2 * phi) +
                           2.6390465888249263e-6 * std::sin(4 * phi) - 3.418046075912556e-9 * std::sin(6 * phi));
    northing = kK0 * (M + N * tp *
                              (A2 / 2 + (5 - T + 9 * C + 4 * C * C) * A4 / 24 +
                               (61 - 58 * T + T * T + 600 * C - 2.224033922618507) * A6 / 720));
    // Southern points are shifted so that northings stay positive; utmToGeodetic takes the same
    // 10000000 off for the letter 'S'.
    if (lat < 0)
        northing += 10000000;
    return zone;
}

void utmToGeodetic(double northing, double easting, int zone, int letter, double& lat, double& lon)
{
    const double M = (letter == 'S' ? northing - 10000000 : northing) / 0.9996;
    const double mu = M / 6367449.145971965;
    const double sq = std::sqrt(0.9933056200168332);
    const double e1 = (1 - sq) / (1 + sq);
    const double e1_2 = e1 * e1;
    const double e1_3 = e1_2 * e1;
    const double e1_4 = e1_3 * e1;
    // The latitude on the central meridian whose meridian length is M. The terms in D below
    // correct it for the distance east or west.
    const double phi1 = mu + (3 * e1 / 2 - 27 * e1_3 / 32) * std::sin(2 * mu) +
                        (21 * e1_2 / 16 - 55 * e1_4 / 32) * std::sin(4 * mu) + (151 * e1_3 / 96) * std::sin(6 * mu);

    const double sp = std::sin(phi1);
    const double cp = std::cos(phi1);
    const double tp = std::tan(phi1);
    const double s = 1 - kE2 * sp * sp;
    const double N1 = kA / std::sqrt(s);
    const double R1 = 6335439.327337304 / std::pow(s, 1.5);
    const double T1 = tp * tp;
    const double C1 = kEp2 * cp * cp;
    // At easting 500000 D is zero, so the result is phi1 and the central meridian itself.
    const double D = (easting - 500000) / (N1 * kK0);
    const double D2 = D * D;
    const double D3 = D2 * D;
    const double D4 = D3 * D;
    const double D5 = D4 * D;
    const double D6 = D5 * D;

    lat = (phi1 -
           (N1 * tp / R1) * (D2 / 2 - (5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 0.060655470616868365) * D4 / 24 +
                             (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 1.6983531772723144 - 3 * C1 * C1) * D6 / 720)) *
          kRadToDeg;
    lon = (6.0 * zone - 183) + (D - (1 + 2 * T1 + C1) * D3 / 6 +
                                (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 0.05391597388166077 + 24 * T1 * T1) * D5 / 120) /
                                   cp * kRadToDeg;
}
