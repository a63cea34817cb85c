#include "navigation/TwoBody.h"

#include <cmath>

namespace {
constexpr double kDegree = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

cTwoBody::cTwoBody(const cEarthModel* model, const char* name) : name_(name ? name : ""), model_(model) { derive(); }

void cTwoBody::derive()
{
    period_ = kTwoPi * std::sqrt(a_ * a_ * a_ / kMuPeriod);
    meanMotion_ = 86400.0 / period_;
    perigeeAlt_ = a_ * (1.0 - e_) - kEarthRadius;
    apogeeAlt_ = a_ * (1.0 + e_) - kEarthRadius;
    b_ = a_ * std::sqrt(1.0 - e_ * e_);
}

double cTwoBody::setElements(double a, double e, double i, double argPerigee, double raan, double meanAnomaly)
{
    a_ = a;
    e_ = e;
    i_ = i;
    argPerigee_ = argPerigee;
    raan_ = raan;
    m0_ = meanAnomaly;
    derive();
    return b_;
}

double cTwoBody::solveKepler(double meanAnomaly, int count) const
{
    double E = meanAnomaly;
    for (int k = 0; k < count; ++k)
        E -= (E - e_ * std::sin(E) - meanAnomaly) / (1.0 - e_ * std::cos(E));
    return E;
}

cEciTime cTwoBody::positionAt(double t) const
{
    const double n = (t - epoch) * 86400.0 / period_;
    // trunc, not floor: before the epoch the fraction of a revolution is negative.
    const double M = ((n - std::trunc(n)) * 360.0 + m0_) * kDegree;
    const double E = solveKepler(M, 50);
    const double nu = 2.0 * std::atan(std::sqrt((1.0 + e_) / (1.0 - e_)) * std::tan(E / 2.0));
    const double u = nu + argPerigee_ * kDegree;
    const double r = a_ * (1.0 - e_ * std::cos(E));
    const double cu = std::cos(u), su = std::sin(u);
    const double cO = std::cos(raan_ * kDegree), sO = std::sin(raan_ * kDegree);
    const double ci = std::cos(i_ * kDegree), si = std::sin(i_ * kDegree);
    cVector3 p{r * (cu * cO - su * sO * ci), r * (su * cO * ci + sO * cu), r * su * si};
    const double h = std::sqrt((1.0 - e_ * e_) * a_ * kMuVelocity);
    // The radial term is r.v / r = mu e sin(nu) / h along r; with r.p = h^2 / mu this is
    // h e sin(nu) / (r p) per unit of position, r p = (1 + e cos nu) r^2.
    const double D = (1.0 + e_ * std::cos(nu)) * r * r;
    const double radial = h * e_ * std::sin(nu) / D;
    cVector3 v{p.x * radial - (sO * cu * ci + su * cO) * h / r, p.y * radial - (su * sO - cu * cO * ci) * h / r,
               p.z * radial + si * cu * h / r};
    return cEciTime(p, v, cJulian(t));
}

double cTwoBody::trueAnomalyAtEpoch() const
{
    const double E0 = solveKepler(m0_ * kDegree, 50);
    return 2.0 * std::atan(std::tan(E0 / 2.0) * std::sqrt((1.0 + e_) / (1.0 - e_)));
}
