// WCoord's local-frame operations and the process-wide frame they change.
#include "foundation/WCoordLocalFrame.h"

#include "foundation/AngleConstants.h"
#include "foundation/WCoord.h"

#include <cmath>
#include <cstdio>

namespace {

// One frame serves every WCoord, so an origin or mode set through one object holds for all of
// them. constinit guarantees that it is ready before any dynamic initialiser runs.
constinit LocalFrame gFrame;

// Both matrices fall back to identity here. worldToFrame and frameToWorld do not look at dirty, so
// after a new origin they transform by identity until updateLocalFrame has run.
void setOrigin(double lat, double lon, double alt)
{
    gFrame.origin = {lat, lon, alt};
    gFrame.dirty = true;
    gFrame.toLocal.makeIdentity();
    gFrame.toWorld.makeIdentity();
}

// Turns NaN and infinities into 0, so that a degenerate rotation yields a usable angle.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

const LocalFrame& localFrame() { return gFrame; }

void resetLocalFrame() { gFrame = LocalFrame{}; }

// Leaves dirty and the matrices as they are. New modes reach the matrices at the next
// updateLocalFrame, called directly or after an origin has been set.
void WCoord::setLocalFrameModes(int localMode, int frameMode)
{
    gFrame.localMode = localMode;
    gFrame.frameMode = frameMode;
}

// Works on a copy, so the point keeps its own type. Types 0, 1 and 3 become type 2 first, because
// the frame's origin is held as latitude, longitude and altitude.
void WCoord::setFrameOrigin() const
{
    WCoord c = *this;
    if (c.ctype == 0 || c.ctype == 1 || c.ctype == 3)
        c.convertTo(2);
    setOrigin(c.x, c.y, c.z);
}

void WCoord::setFrameOriginGeo(double lat, double lon, double alt) { setOrigin(lat, lon, alt); }

// Rebuilds the matrices from the origin and the two modes. A combination that no branch names
// keeps the present matrices, and dirty is cleared in every case.
void WCoord::updateLocalFrame()
{
    const bool tangent = gFrame.frameMode == 3 || gFrame.frameMode == 4;
    if (tangent && gFrame.localMode == 0) {
        const double lat = gFrame.origin.x * kDegToRad;
        const double lon = gFrame.origin.y * kDegToRad;
        const double slat = std::sin(lat), clat = std::cos(lat);
        const double slon = std::sin(lon), clon = std::cos(lon);
        // The columns are the unit east, north and up directions in geocentric axes. At latitude
        // 0, longitude 0 they are (0,1,0), (0,0,1) and (1,0,0). There is no translation, so the
        // origin's altitude plays no part.
        const double rows[16] = {-slon,       -clon * slat,
                                 clon * clat, 0,  //
                                 clon,        -slon * slat,
                                 slon * clat, 0,  //
                                 0,           clat,
                                 slat,        0,  //
                                 0,           0,
                                 0,           1};
        gFrame.toLocal.set(rows);
        Matrix4::invertAffine(gFrame.toWorld, gFrame.toLocal);
    } else if (tangent && gFrame.localMode == 2) {
        std::printf("WCoord: UTM is not supported yet\n");
    } else if ((tangent && gFrame.localMode == 6) || gFrame.frameMode == 2) {
        gFrame.toLocal.makeIdentity();
        gFrame.toWorld.makeIdentity();
    }
    gFrame.dirty = false;
}

// Moves the shared origin to this point as a side effect, although the method is const. That sets
// dirty, so the matrices are rebuilt on each call. The angles returned are in radians, in a static
// that the next call overwrites.
Point3d* WCoord::rotationToLocalFrame(double a, double b, double c) const
{
    static Point3d result;
    setFrameOrigin();
    Matrix4 R;
    R.makeIdentity();
    if (gFrame.dirty)
        updateLocalFrame();
    R.makeRotationYawPitchRoll(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c));
    if (gFrame.localMode == 6) {
        if (gFrame.frameMode != 4)
            std::printf("WCoord: With local coordinates in globe mode, only GEOCENTRIC and GEODETIC are "
                        "supported.");
    } else if (gFrame.localMode == 0 || gFrame.localMode == 2) {
        // The frame is joined on only in local modes 0 and 2; in the other modes R stays the plain
        // rotation built from the arguments.
        R = *Matrix4::product(*R.inverse(), gFrame.toLocal);
        if (gFrame.frameMode == 4)
            R.swapToNorthEastDown();
    } else {
        std::printf("WCoord: Unsupported local coordinate mode");
    }
    Point3d e;
    R.toEulerDegrees(e);
    // The first angle changes sign here, and rotationFromLocalFrame negates its heading in the
    // same way; the two signs belong together.
    result.x = -finiteOrZero(e.x) * kDegToRad;
    result.y = finiteOrZero(e.y) * kDegToRad;
    result.z = finiteOrZero(e.z) * kDegToRad;
    return &result;
}

// Takes radians and, like rotationToLocalFrame, moves the shared origin to this point. Its result
// lives in a separate static, so one call to each method can be held at once.
Point3d* WCoord::rotationFromLocalFrame(double heading, double pitch, double roll) const
{
    static Point3d result;
    setFrameOrigin();
    Matrix4 M;
    M.makeRotationEulerDegrees(Point3d{-heading * kRadToDeg, pitch * kRadToDeg, roll * kRadToDeg});
    if (gFrame.dirty)
        updateLocalFrame();
    if (gFrame.localMode == 5 || gFrame.localMode == 0) {
        // The axes are swapped before the product, since the swap belongs to the local side of the
        // rotation.
        if (gFrame.frameMode == 4)
            M.swapToNorthEastDown();
        M = *Matrix4::product(M, gFrame.toWorld)->inverse();
    }
    float yaw = 0, p = 0, r = 0;
    M.toYawPitchRoll(yaw, p, r);
    result = {finiteOrZero(yaw), finiteOrZero(p), finiteOrZero(r)};
    return &result;
}

Point3d* WCoord::worldToFrame(double x, double y, double z) { return gFrame.toLocal.transformPoint(Point3d{x, y, z}); }

Point3d* WCoord::frameToWorld(double x, double y, double z) { return gFrame.toWorld.transformPoint(Point3d{x, y, z}); }
