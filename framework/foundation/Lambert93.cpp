/*
 * Projects latitude and longitude to Lambert-93 by finding the cone's exponent n and scale C from
 * the two standard parallels, then turning the radius from the apex and the angle from the central
 * meridian into X and Y.
 */
#include "foundation/Lambert93.h"

#include "foundation/AngleConstants.h"

#include <cmath>

namespace {

constexpr double kA = 6378137.109;
constexpr double kE = 0.08181919106;
constexpr double kHalfE = 0.04090959553;
constexpr double kE2 = 0.006694380025712785;

double isometricLatitude(double phiDeg)
{
    const double phi = phiDeg * kDegToRad;
    const double es = kE * std::sin(phi);
    return std::log(std::tan(kPi / 4 + phi / 2) * std::pow((1 - es) / (1 + es), kHalfE));
}

double parallelRadius(double phiDeg)
{
    const double phi = phiDeg * kDegToRad;
    const double s = std::sin(phi);
    return kA * std::cos(phi) / std::sqrt(1 - kE2 * s * s);
}

}  // namespace

void lambert93(Point2d& p)
{
    const double n =
        std::log(parallelRadius(49) / parallelRadius(44)) / (isometricLatitude(44) - isometricLatitude(49));
    const double C = parallelRadius(44) * std::exp(n * isometricLatitude(44)) / n;
    const double rho = C * std::exp(-n * isometricLatitude(p.x));
    const double rho0 = C * std::exp(-n * isometricLatitude(46.5));
    // Both coordinates must be read before p is overwritten below. On the meridian 3 E gamma is 0,
    // so X is exactly 700000.
    const double gamma = n * ((p.y - 3) * kDegToRad);
    // (rho0 - rho cos) first: at the origin the northing is then exactly 6600000.
    p.x = rho * std::sin(gamma) + 700000;
    p.y = (rho0 - rho * std::cos(gamma)) + 6600000;
}
