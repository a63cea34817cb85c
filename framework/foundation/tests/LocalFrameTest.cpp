/*
 * Exercises the one local frame that all coordinates share: its two modes, its origin, the dirty
 * flag and the matrices to and from local axes. Static calls set modes and origin, a rebuild turns
 * them into matrices, and the rotation calls convert body angles through the result. The frame
 * outlives a test, so each test begins with resetLocalFrame. Messages go to stdout and are
 * compared word for word.
 */
#include "foundation/AngleConstants.h"
#include "foundation/WCoordLocalFrame.h"
#include "foundation/WCoord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Compares without a tolerance, so it holds only for a matrix that was set to identity, not for
// one that came out close to it.
bool isIdentity(const Matrix4& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m.m[r][c] != (r == c ? 1 : 0))
                return false;
    return true;
}

bool isZero(const Matrix4& m)
{
    for (auto& row : m.m)
        for (double v : row)
            if (v != 0)
                return false;
    return true;
}

// Runs f with stdout captured and returns what it printed.
template <typename F>
std::string printed(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(LocalFrame, StartState)
{
    resetLocalFrame();
    // This is a reference to the live frame, so the checks after setFrameOrigin see the change
    // without fetching it again.
    const LocalFrame& f = localFrame();
    EXPECT_EQ(f.localMode, 0);
    EXPECT_EQ(f.frameMode, 4);
    EXPECT_TRUE(f.dirty);
    EXPECT_TRUE(isZero(f.toLocal));
    EXPECT_TRUE(isZero(f.toWorld));
    WCoord(45, 7, 100, 0).setFrameOrigin();  // flat: its geodetic copy is the origin
    // Flat x is the eastward distance and becomes the longitude, which a geodetic point keeps in
    // y. The divisor is the equator's length in metres, giving degrees.
    EXPECT_NEAR(f.origin.y, 45 * 360 / 40075016.6856, 1e-12);
    EXPECT_TRUE(isIdentity(f.toLocal));
    EXPECT_TRUE(isIdentity(f.toWorld));
    // Setting the origin replaces the zero matrices by identity but does not build the frame; that
    // waits for the next rebuild.
    EXPECT_TRUE(f.dirty);
}

TEST(LocalFrame, ModePairsRebuildAndPrint)
{
    struct Row {
        const char* name;
        int local, frame;
        const char* message;
        bool tangent;  // A is the tangent frame, else it stays identity
    } rows[] = {
        {"tangent", 0, 3, "", true},
        {"tangent, north-east-down", 0, 4, "", true},
        {"UTM", 2, 4, "WCoord: UTM is not supported yet\n", false},
        {"UTM, frame 3", 2, 3, "WCoord: UTM is not supported yet\n", false},
        {"globe", 6, 4, "", false},
        {"identity frame", 0, 2, "", false},
        {"unknown pair keeps the matrices", 1, 4, "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetLocalFrame();
        WCoord::setLocalFrameModes(r.local, r.frame);
        WCoord::setFrameOriginGeo(30, 60, 10);
        EXPECT_EQ(printed([] { WCoord::updateLocalFrame(); }), r.message);
        const LocalFrame& f = localFrame();
        // The flag is cleared for every pair in the table, including the unsupported and unknown
        // ones.
        EXPECT_FALSE(f.dirty);
        if (!r.tangent) {
            // For the unknown pair nothing is built, so this identity is what setting the origin
            // left behind.
            EXPECT_TRUE(isIdentity(f.toLocal));
            EXPECT_TRUE(isIdentity(f.toWorld));
            continue;
        }
        const double sl = std::sin(30 * kDegToRad), cl = std::cos(30 * kDegToRad);
        const double so = std::sin(60 * kDegToRad), co = std::cos(60 * kDegToRad);
        // Points are row vectors, so each column is one local axis in earth coordinates: east,
        // north, up. The last row is zero, so the frame only turns and does not shift to the
        // origin. Frame mode 4 expects the same matrix as 3, since its axis swap appears only in
        // the rotation calls.
        const double want[4][4] = {
            {-so, -co * sl, co * cl, 0}, {co, -so * sl, so * cl, 0}, {0, cl, sl, 0}, {0, 0, 0, 1}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                EXPECT_DOUBLE_EQ(f.toLocal.m[i][j], want[i][j]);
                EXPECT_NEAR(Matrix4::product(f.toLocal, f.toWorld)->m[i][j], i == j ? 1 : 0, 1e-15);
            }
        // The earth's up at the origin is local z.
        const Point3d* up = WCoord::worldToFrame(co * cl, so * cl, sl);
        EXPECT_NEAR(up->z, 1, 1e-15);
        EXPECT_NEAR(up->x, 0, 1e-15);
        const Point3d* back = WCoord::frameToWorld(0, 0, 1);
        EXPECT_NEAR(back->x, co * cl, 1e-15);
    }
    // Matrices built by one pair stay when an unknown pair rebuilds.
    resetLocalFrame();
    WCoord::setLocalFrameModes(0, 3);
    WCoord::setFrameOriginGeo(30, 60, 10);
    WCoord::updateLocalFrame();
    const double a00 = localFrame().toLocal.m[0][0];
    WCoord::setLocalFrameModes(0, 7);
    WCoord::updateLocalFrame();
    // a00 is -sin 60, about -0.866, so a fallback to identity would show up as 1.
    EXPECT_EQ(localFrame().toLocal.m[0][0], a00);
}

TEST(LocalFrame, RotationsAndTheirMessages)
{
    const WCoord origin(0, 0, 0, 2);
    // The UTM text comes from the rebuild and ends in a newline; the other two come from the
    // rotation call and do not.
    struct Row {
        const char* name;
        int local, frame;
        const char* message;
    } rows[] = {
        {"tangent", 0, 3, ""},
        {"UTM rebuild message", 2, 4, "WCoord: UTM is not supported yet\n"},
        {"globe in frame 4", 6, 4, ""},
        {"globe elsewhere", 6, 3,
         "WCoord: With local coordinates in globe mode, only GEOCENTRIC and GEODETIC are supported."},
        {"unsupported", 1, 4, "WCoord: Unsupported local coordinate mode"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetLocalFrame();
        WCoord::setLocalFrameModes(r.local, r.frame);
        // No updateLocalFrame is called here: the rotation rebuilds a dirty frame itself, which is
        // how the UTM message gets printed.
        EXPECT_EQ(printed([&] { origin.rotationToLocalFrame(0.1, 0.2, 0.3); }), r.message);
    }

    // At latitude 0, longitude 0 the tangent frame turns a level body by a quarter.
    resetLocalFrame();
    WCoord::setLocalFrameModes(0, 3);
    // Copied out of the returned pointer at once, because it is compared with a later answer from
    // the same function.
    const Point3d to = *origin.rotationToLocalFrame(0, 0, 0);
    EXPECT_NEAR(to.x, kHalfPi, 1e-12);
    EXPECT_NEAR(to.y, 0, 1e-12);
    EXPECT_NEAR(to.z, -kHalfPi, 1e-12);
    // The angles back are not the others negated: x keeps its sign and only z changes.
    const Point3d from = *origin.rotationFromLocalFrame(0, 0, 0);
    EXPECT_NEAR(from.x, kHalfPi, 1e-6);
    EXPECT_NEAR(from.y, 0, 1e-6);
    EXPECT_NEAR(from.z, kHalfPi, 1e-6);
    // Frame mode 4 swaps to north-east-down: a different answer.
    WCoord::setLocalFrameModes(0, 4);
    const Point3d ned = *origin.rotationToLocalFrame(0, 0, 0);
    EXPECT_GT(std::fabs(ned.x - to.x) + std::fabs(ned.y - to.y) + std::fabs(ned.z - to.z), 0.1);
    // Globe mode leaves the body rotation itself.
    WCoord::setLocalFrameModes(6, 4);
    const Point3d globe = *origin.rotationToLocalFrame(0, 0, 0);
    EXPECT_NEAR(globe.x, 0, 1e-12);
    EXPECT_NEAR(globe.z, 0, 1e-12);
    // What is not finite comes back 0.
    WCoord::setLocalFrameModes(0, 3);
    // A NaN angle spreads through sine and cosine into the whole matrix, so all three results have
    // to be replaced, not just the one fed in.
    const Point3d nan = *origin.rotationToLocalFrame(std::nan(""), 0, 0);
    EXPECT_EQ(nan.x, 0);
    EXPECT_EQ(nan.y, 0);
    EXPECT_EQ(nan.z, 0);
    const Point3d nanFrom = *origin.rotationFromLocalFrame(std::nan(""), 0, 0);
    EXPECT_EQ(nanFrom.x, 0);
    EXPECT_EQ(nanFrom.z, 0);
    EXPECT_EQ(printed([&] { origin.rotationFromLocalFrame(1, 2, 3); }), "");
    // Leaves the default modes for whatever test runs next in this process.
    resetLocalFrame();
}
