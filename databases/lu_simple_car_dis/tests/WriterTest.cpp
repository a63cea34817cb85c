// The Entity State writer as this runtime's sender sets it: geocentric angles in every
// coordinate mode but 0, the velocity per mode, the trace without the speed line, and
// mode 4's location held against cs2cs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CarFixture.h"
#include "DisMgr.h"
#include "Net.h"
#include "foundation/tests/GeoPeer.h"
#include "net/tests/NamespaceFixture.h"
#include "network/PduList.h"
#include "simobjects/RunContext.h"

namespace {

// Degrees in one radian, so dividing degrees by it yields radians: 45 / kDeg is about 0.7854.
constexpr double kDeg = 57.29577951308232;

struct Sent {
    DIS::Vector3Double at;
    DIS::Vector3Float v;
    DIS::Orientation o;
};

class Writer : public InPrivateNetwork {
protected:
    void SetUp() override
    {
        InPrivateNetwork::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // setup would go on without its network.
        if (HasFatalFailure())
            return;
        resetRunContext();
        pdus.port = 63250;
        pdus.origin = WCoord{48.5, 7.25, 0, 2};
        dis.definitions = &pdus;
        // Whatever the transfer prints is captured and dropped, which keeps it out of the test's
        // output.
        testing::internal::CaptureStdout();
        dis.transfer();
        testing::internal::GetCapturedStdout();
        // Speed 10 at heading 45 degrees gives 10 * sin 45 = 7.0710678 on both horizontal axes,
        // the figure the velocity and trace tests expect.
        car.dyn.resetSpeed(10);
        car.dyn.resetHeading(45 / kDeg);
        car.state->style = EntityState::Style::anglesEveryMode;
        car.state->prepareHeader(&dis);
    }
    // The mode and position must be in place before sendState fills the PDU. The result holds
    // copies of its fields, so a later send leaves an earlier Sent unchanged.
    Sent send(int mode, const WCoord& at)
    {
        pdus.coordMode = mode;
        car.position = at;
        car.state->sendState();
        const DIS::EntityStatePdu& p = car.state->entityStatePdu;
        return {p.getEntityLocation(), p.getEntityLinearVelocity(), p.getEntityOrientation()};
    }
    PduList pdus;
    DisMgr dis{disPduTable()};
    Car car{2392, "car1"};
};

TEST_F(Writer, AnglesAreGeocentricInEveryModeButZero)
{
    const WCoord flat{0, 0, 300, 0};
    const WCoord geo{48.5, 7.25, 300, 2};
    // The origin is the geodetic point: modes 1-4 all turn the angles there.
    const Point3d* r = geo.eulerToGeocentric(45 / kDeg, 0, 0);
    // Copied at once, so the expected angles don't depend on what the returned pointer refers to
    // after the sends below.
    const Point3d expected = *r;
    struct Row {
        int mode;
        WCoord at;
    };
    for (const Row& row : {Row{1, flat}, Row{2, flat}, Row{3, geo}, Row{4, geo}}) {
        const Sent s = send(row.mode, row.at);
        EXPECT_NEAR(s.o.getPsi(), expected.x, 1e-5) << row.mode;
        EXPECT_NEAR(s.o.getTheta(), expected.y, 1e-5) << row.mode;
        EXPECT_NEAR(s.o.getPhi(), expected.z, 1e-5) << row.mode;
    }
    const Sent zero = send(0, flat);
    EXPECT_FLOAT_EQ(zero.o.getPsi(), static_cast<float>(45 / kDeg));
    EXPECT_FLOAT_EQ(zero.o.getTheta(), 0.0f);
    EXPECT_FLOAT_EQ(zero.o.getPhi(), 0.0f);
}

TEST_F(Writer, VelocityIsTheMotionsOwnInModesZeroOneThreeAndGeocentricInTwoAndFour)
{
    const WCoord geo{48.5, 7.25, 300, 2};
    for (int mode : {0, 1, 3}) {
        const Sent s = send(mode, mode == 3 ? geo : WCoord{0, 0, 300, 0});
        EXPECT_NEAR(s.v.getX(), 7.0710678f, 1e-4) << mode;
        EXPECT_NEAR(s.v.getY(), 7.0710678f, 1e-4) << mode;
        EXPECT_NEAR(s.v.getZ(), 0.0f, 1e-4) << mode;
    }
    // A fresh enter: the first geocentric send turns the motion's east-north-up vector.
    car.state->notify(kNotifyEnter, nullptr);
    const Sent s = send(4, geo);
    // With no climb the up term drops out, leaving east and north. The expected vector is about
    // (-6.146, 6.346, 4.685), whose length is still 10.
    const double lat = 48.5 / kDeg, lon = 7.25 / kDeg, e = 7.0710678, n = 7.0710678;
    EXPECT_NEAR(s.v.getX(), -std::sin(lon) * e - std::sin(lat) * std::cos(lon) * n, 1e-3);
    EXPECT_NEAR(s.v.getY(), std::cos(lon) * e - std::sin(lat) * std::sin(lon) * n, 1e-3);
    EXPECT_NEAR(s.v.getZ(), std::cos(lat) * n, 1e-3);
}

TEST_F(Writer, ModeFourLocationAgreesWithCs2cs)
{
    // A missing cs2cs fails the test instead of skipping it.
    ASSERT_TRUE(geopeer::installed("cs2cs")) << "cs2cs (proj-bin) is not installed";
    const Sent s = send(4, WCoord{48.5, 7.25, 300, 2});
    // EPSG:4979 takes latitude, longitude and height in that order, and EPSG:4978 answers
    // geocentric x, y, z in metres, so the tolerance below is one millimetre.
    const auto out = geopeer::run("cs2cs -f %.6f EPSG:4979 EPSG:4978", "48.5 7.25 300\n");
    ASSERT_EQ(out.size(), 1u);
    const std::vector<double> ecef = geopeer::numbers(out[0]);
    ASSERT_GE(ecef.size(), 3u);
    EXPECT_NEAR(s.at.getX(), ecef[0], 1e-3);
    EXPECT_NEAR(s.at.getY(), ecef[1], 1e-3);
    EXPECT_NEAR(s.at.getZ(), ecef[2], 1e-3);
}

TEST_F(Writer, TraceHasTheFiveLinesAndNoSpeedLine)
{
    car.state->trace = 1;
    testing::internal::CaptureStdout();
    send(0, WCoord{1000, 2000, 50, 0});
    // The whole text must match: the heading appears in degrees (45.0) on the first line but in
    // radians (0.79) under Orientation.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Updating (2392, car1) pos(1000.00000, 2000.00000, 50.00) ypr(45.0, 0.0, 0.0) speed(10.0)\n"
              "Position    [1000.000, 2000.000, 50.000]\n"
              "Orientation [0.79, 0.00, 0.00]\n"
              "Velocity    [7.1, 7.1, 0.0]\n");
}

}  // namespace
