#include "orbit/Julian.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

cJulian::cJulian(int year, double day)
{
    // Julian date of "January 0.0" of the year in the Gregorian calendar, then the day.
    const int y = year - 1;
    const int a = y / 100;
    const int b = 2 - a + a / 4;
    const double jan0 = std::floor(365.25 * y) + std::floor(30.6001 * 14) + 1720994.5 + b;
    date_ = jan0 + day;
}

double cJulian::toGmst() const
{
    // Sidereal time at 0h UT of the day from the Julian centuries since J2000, then the
    // rotation of the earth since midnight.
    const double ut = std::fmod(date_ + 0.5, 1.0);
    const double tu = (date_ - 2451545.0 - ut) / 36525.0;
    double gmst = 24110.54841 + tu * (8640184.812866 + tu * (0.093104 - tu * 6.2e-6));
    gmst = std::fmod(gmst + 86400.0 * 1.00273790934 * ut, 86400.0);
    if (gmst < 0.0)
        gmst += 86400.0;
    return kTwoPi * gmst / 86400.0;
}
