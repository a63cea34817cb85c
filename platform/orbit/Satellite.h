#pragma once
// A satellite propagated through an orbit model it does not own. A position below the
// earth's surface means the satellite has decayed: the satellite keeps that status and
// raises cDecayException.
#include <string>

#include "orbit/EarthModel.h"
#include "orbit/EciTime.h"
#include "orbit/Orbit.h"

class cDecayException {
public:
    cDecayException(const cJulian& date, std::string name) : date_(date), name_(std::move(name)) {}
    const cJulian& decayDate() const { return date_; }
    const std::string& satelliteName() const { return name_; }

private:
    cJulian date_;
    std::string name_;
};

class cSatellite {
public:
    // A null name takes the orbit's.
    cSatellite(const IOrbit* orbit, const cEarthModel* model, const char* name);

    // Throws cDecayException when the position lies below the surface of the model.
    cEciTime positionEci(double julianDate);
    const IOrbit& orbit() const { return *orbit_; }
    const std::string& name() const { return name_; }
    bool decayed() const { return decayed_; }

private:
    const IOrbit* orbit_;
    const cEarthModel* model_;
    std::string name_;
    bool decayed_ = false;
};
