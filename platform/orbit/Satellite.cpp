/*
 * Checks each propagated state against the ellipsoid before handing it out.
 */
#include "orbit/Satellite.h"

#include "orbit/Geo.h"

cSatellite::cSatellite(const IOrbit* orbit, const cEarthModel* model, const char* name)
    : orbit_(orbit), model_(model), name_(name ? name : orbit->name())
{}

cEciTime cSatellite::positionEci(double julianDate)
{
    const cEciTime eci = orbit_->eciAt(julianDate);
    if (cGeo(eci, model_).altitude() < 0.0) {
        // Set before the throw, so the status outlasts the exception.
        decayed_ = true;
        throw cDecayException(eci.date(), name_);
    }
    return eci;
}
