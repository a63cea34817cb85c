#pragma once
// An ellipsoidal earth for geodetic positions, in kilometres.

struct cEarthModel {
    double equatorialRadius;  // km
    double flattening;
};

// The WGS-84 earth: the same object on every call.
const cEarthModel* wgs84Model();
