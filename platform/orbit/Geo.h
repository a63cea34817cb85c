#pragma once
// The geodetic position under an earth model of an ECI state at its date: latitude and
// longitude in radians (longitude east, in [0, 2 pi)), altitude in kilometres.
#include "orbit/EarthModel.h"
#include "orbit/EciTime.h"

class cGeo {
public:
    cGeo(const cEciTime& eci, const cEarthModel* model);

    double latitude() const { return latitude_; }
    double longitude() const { return longitude_; }
    double altitude() const { return altitude_; }

private:
    double latitude_ = 0.0;
    double longitude_ = 0.0;
    double altitude_ = 0.0;
};
