#pragma once
// Heading, pitch and roll at a position against the geocentric Euler angles psi,
// theta, phi (Z-Y-X) of DIS Entity State PDUs. The WCoord members hold the closed
// forms; the free functions below compute the same by turning unit vectors.
// Latitude and longitude in radians here.

#include "foundation/DoublePoint.h"

void localToGeocentricEuler(double heading, double pitch, double roll, double lat, double lon, double& psi,
                            double& theta, double& phi);
void geocentricToLocalEuler(double lat, double lon, double psi, double theta, double phi, double& heading,
                            double& pitch, double& roll);
// out = v cos a + (axis x v) sin a + axis (axis . v)(1 - cos a), axis of unit length.
void rotateAboutAxis(Point3d& out, const Point3d& v, const Point3d& axis, double angle);
