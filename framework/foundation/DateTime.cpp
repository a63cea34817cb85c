/*
 * Computes where the sun stands for a date, time and place, and looks up rough sunrise and sunset
 * hours by latitude. The position runs through a fixed chain: day number, ecliptic, celestial and
 * then local coordinates, in radians until the final conversion to degrees. The hour look-up is
 * independent of it and uses only the table.
 */
#include "foundation/DateTime.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRad = std::numbers::pi / 180.0;

// Latitude, then four hours of the day; sunrise is column 1, sunset column 3.
constexpr float kDaylight[17][5] = {
    {-70, 99, -99, 99, -99},
    {-65, 1.16f, 11.21f, 23.08f, 14.73f},
    {-60, 2.70f, 10.10f, 21.50f, 15.88f},
    {-50, 3.95f, 8.96f, 20.28f, 17.00f},
    {-40, 4.61f, 8.32f, 19.61f, 17.62f},
    {-30, 5.10f, 7.86f, 19.15f, 18.06f},
    {-20, 5.50f, 7.50f, 18.78f, 18.46f},
    {-10, 5.75f, 7.20f, 18.80f, 18.73f},
    {0, 6.30f, 7.00f, 18.16f, 19.00f},
    {10, 6.35f, 6.61f, 17.88f, 19.33f},
    {20, 6.65f, 6.30f, 17.60f, 19.65f},
    {30, 7.00f, 5.98f, 17.22f, 20.02f},
    {40, 7.50f, 5.48f, 16.78f, 20.50f},
    {50, 8.00f, 4.78f, 16.21f, 21.16f},
    {60, 9.00f, 3.50f, 15.06f, 22.41f},
    {65, 10.28f, 1.88f, 13.91f, 23.83f},
    {70, -99, 99, -99, 99},
};

// The row whose band [row, next row) holds the latitude; the ends beyond.
float daylight(float latitude, int column)
{
    if (latitude < kDaylight[0][0])
        return kDaylight[0][column];
    int row = 0;
    // Relies on the latitudes rising down the table, as the last row not above the given one wins.
    // Latitude 47 takes the row of 40: sunrise 7.50, sunset 16.78.
    for (int r = 0; r < 17; ++r)
        if (latitude >= kDaylight[r][0])
            row = r;
    return kDaylight[row][column];
}

}  // namespace

const double* DateTime::sunPosition(double latitude, double longitude) const
{
    static double result[2];
    const double decimalHours = hours + (minutes + seconds / 60.0) / 60.0;
    // Julian day, integer formula of Fliegel and Van Flandern.
    const long aux1 = (month - 14) / 12;
    // The divisions must stay integer ones that cut towards zero: aux1 is -1 for January and
    // February and 0 for later months. 1 January 2000 gives 2451545.
    const long aux2 = (1461L * (year + 4800 + aux1)) / 4 + (367L * (month - 2 - 12 * aux1)) / 12 -
                      (3L * ((year + 4900 + aux1) / 100)) / 4 + day - 32075;
    // A Julian day begins at noon, hence the half day taken off: midnight of that date is
    // 2451544.5, and n is 0 at its noon.
    const double julianDate = static_cast<double>(aux2) - 0.5 + decimalHours / 24.0;
    const double n = julianDate - 2451545.0;

    // Ecliptic coordinates.
    const double omega = 2.1429 - 0.0010394594 * n;
    const double meanLongitude = 4.8950630 + 0.017202791698 * n;
    const double meanAnomaly = 6.2400600 + 0.0172019699 * n;
    const double eclipticLongitude = meanLongitude + 0.03341607 * std::sin(meanAnomaly) +
                                     0.00034894 * std::sin(2 * meanAnomaly) - 0.0001134 - 0.0000203 * std::sin(omega);
    const double obliquity = 0.4090928 - 6.2140e-9 * n + 0.0000396 * std::cos(omega);

    // Celestial coordinates.
    const double sinLongitude = std::sin(eclipticLongitude);
    double rightAscension = std::atan2(std::cos(obliquity) * sinLongitude, std::cos(eclipticLongitude) + 1e-7);
    // atan2 answers in -pi..pi; the right ascension is moved into 0..2 pi.
    if (rightAscension < 0.0)
        rightAscension += kTwoPi;
    const double declination = std::asin(std::sin(obliquity) * sinLongitude);

    // Local coordinates.
    const double gmst = 6.6974243242 + 0.0657098283 * n + decimalHours;
    // One hour is 15 degrees, and eastern longitudes count as positive. The angle is not reduced
    // to one turn, since only its sine and cosine are used later.
    const double lmst = (gmst * 15 + longitude) * kRad;
    const double hourAngle = lmst - rightAscension;
    const double lat = latitude * kRad;
    const double cosLat = std::cos(lat), sinLat = std::sin(lat), cosHour = std::cos(hourAngle);
    // The angle is measured from straight overhead: 90 degrees is the horizon, and more means the
    // sun is below it.
    double zenith = std::acos(cosLat * cosHour * std::cos(declination) + std::sin(declination) * sinLat);
    const double azimuth = std::atan2(-std::sin(hourAngle), std::tan(declination) * cosLat - sinLat * cosHour + 1e-7);
    // Parallax: the earth's mean radius over the astronomical unit.
    zenith += 4.2587565907513806e-5 * std::sin(zenith);
    result[0] = zenith / kRad;
    result[1] = azimuth / kRad;
    return result;
}

float sunriseHour(float latitude) { return daylight(latitude, 1); }
float sunsetHour(float latitude) { return daylight(latitude, 3); }
