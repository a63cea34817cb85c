#pragma once
// The interface of an orbit model that a satellite propagates through: the ECI state at
// a date, the elements, the derived sizes and the dates it counts from.
#include <string>

#include "orbit/EarthModel.h"
#include "orbit/EciTime.h"
#include "orbit/Julian.h"

class IOrbit {
public:
    virtual ~IOrbit() = default;

    virtual cEciTime eciAt(const cJulian& date) const = 0;
    virtual cEciTime eciAt(double julianDate) const = 0;
    virtual double inclination() const = 0;  // degrees
    virtual double eccentricity() const = 0;
    virtual double raan() const = 0;        // degrees
    virtual double argPerigee() const = 0;  // degrees
    virtual double dragTerm() const = 0;
    virtual double meanMotionRate() const = 0;
    virtual double meanMotion() const = 0;   // revolutions per day
    virtual double meanAnomaly() const = 0;  // degrees, at the epoch
    // The date the model counts seconds from.
    virtual cJulian referenceDate() const = 0;
    virtual double secondsSinceReference(const cJulian& date) const = 0;
    virtual std::string name() const = 0;
    virtual std::string catalogNumber() const = 0;
    virtual std::string designator() const = 0;
    virtual std::string elementLines() const = 0;
    virtual double semiMajor() const = 0;  // km
    virtual double semiMinor() const = 0;  // km
    virtual double revolutionsPerDay() const = 0;
    virtual double majorAxis() const = 0;
    virtual double minorAxis() const = 0;
    virtual double perigee() const = 0;  // altitude, km
    virtual double apogee() const = 0;   // altitude, km
    virtual double period() const = 0;   // seconds
    virtual const cEarthModel* earthModel() const = 0;
};
