#pragma once
// The process-wide local frame behind the WCoord frame operations: an origin, two
// mode settings and the geocentric-to-local rotation A with its inverse B.
//
// Local coordinate mode: 0 tangent frame at the origin, 2 UTM (not supported),
// 5 read like 0 by rotationFromLocalFrame, 6 identity (globe mode).
// Frame mode: 2 identity, 3 tangent frame, 4 tangent frame with north-east-down axes.

#include "foundation/DoublePoint.h"
#include "foundation/Matrix4.h"

struct LocalFrame {
    int localMode = 0;
    int frameMode = 4;
    bool dirty = true;
    Point3d origin;   // latitude, longitude (degrees), altitude
    Matrix4 toLocal;  // A: geocentric to local
    Matrix4 toWorld;  // B: local to geocentric
};

// The frame itself, for inspection; WCoord's frame operations change it.
const LocalFrame& localFrame();
// Back to the start state (zero matrices, dirty, modes 0 and 4).
void resetLocalFrame();
