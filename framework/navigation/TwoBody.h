#pragma once
// The system's own Keplerian (two-body, unperturbed) orbit model: six classical elements
// and an epoch give the ECI state at any Julian date. Angles in degrees unless stated,
// distances in kilometres, times in Julian dates or seconds.
#include <string>

#include "orbit/Orbit.h"

class cTwoBody : public IOrbit {
public:
    // The period uses this value of the earth's gravitational parameter, the velocity
    // the more precise one.
    static constexpr double kMuPeriod = 398600.44;      // km^3/s^2
    static constexpr double kMuVelocity = 398600.4418;  // km^3/s^2
    static constexpr double kEarthRadius = 6371.0;      // km, for the altitudes

    cTwoBody(const cEarthModel* model, const char* name);

    // Stores the elements and derives period, mean motion, altitudes and semi-minor axis;
    // answers the semi-minor axis. The epoch is set by the caller.
    double setElements(double a, double e, double i, double argPerigee, double raan, double meanAnomaly);
    // Eccentric anomaly (radians) of a mean anomaly (radians): count Newton steps from E = M.
    double solveKepler(double meanAnomaly, int count) const;
    cEciTime positionAt(double julianDate) const;
    double trueAnomalyAtEpoch() const;  // radians

    cEciTime eciAt(const cJulian& date) const override { return eciAt(date.date()); }
    cEciTime eciAt(double julianDate) const override { return positionAt(julianDate); }
    double inclination() const override { return i_; }
    double eccentricity() const override { return e_; }
    double raan() const override { return raan_; }
    double argPerigee() const override { return argPerigee_; }
    double dragTerm() const override { return 1.0; }
    double meanMotionRate() const override { return 1.0; }
    double meanMotion() const override { return meanMotion_; }
    double meanAnomaly() const override { return m0_; }
    cJulian referenceDate() const override { return reference_; }
    double secondsSinceReference(const cJulian& date) const override
    {
        return (date.date() - reference_.date()) * 86400.0;
    }
    std::string name() const override { return name_; }
    std::string catalogNumber() const override { return {}; }
    std::string designator() const override { return {}; }
    std::string elementLines() const override { return {}; }
    double semiMajor() const override { return a_; }
    double semiMinor() const override { return b_; }
    double revolutionsPerDay() const override { return meanMotion_; }
    double majorAxis() const override { return 2.0 * a_; }
    double minorAxis() const override { return 2.0 * b_; }
    double perigee() const override { return perigeeAlt_; }
    double apogee() const override { return apogeeAlt_; }
    double period() const override { return period_; }
    const cEarthModel* earthModel() const override { return model_; }

    double epoch = 2451545.0;  // Julian date of the mean anomaly at epoch

private:
    void derive();

    double a_ = 6678.14, e_ = 0.0, i_ = 28.5, argPerigee_ = 0.0, raan_ = 0.0, m0_ = 0.0;
    double period_ = 0.0, perigeeAlt_ = 0.0, apogeeAlt_ = 0.0, meanMotion_ = 0.0, b_ = 0.0;
    cJulian reference_{2000, 1.0};
    std::string name_;
    const cEarthModel* model_;  // not owned
};
