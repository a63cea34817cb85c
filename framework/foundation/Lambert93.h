#pragma once
#include "foundation/DoublePoint.h"

// Lambert-93 (conic conformal, parallels 44 and 49, origin 46.5 N 3 E, false origin
// 700000 / 6600000) on its own axis 6378137.109. In place: p holds latitude (x)
// and longitude (y) in degrees and becomes X (x) and Y (y) in metres.
void lambert93(Point2d& p);
