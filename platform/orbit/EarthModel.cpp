/*
 * Hands out one function-local static ellipsoid, so the pointer stays valid.
 */
#include "orbit/EarthModel.h"

const cEarthModel* wgs84Model()
{
    static const cEarthModel model{6378.137, 1.0 / 298.257223563};
    return &model;
}
