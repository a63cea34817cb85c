// The view's state without GL: hit-test rectangle, stacks, camera, hooks and the small
// helpers. GL calls the state makes go to a recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "display/testing/GlRecorder.h"
#include "dbmodel/SimOutLog.h"
#include "desktop/GlSurface.h"
#include "display/GlWindowView.h"
#include "display/GridSnap.h"
#include "display/PairTable.h"
#include "display/SliderScale.h"

namespace {

// Expected edges in the order left, bottom, right, top, so a brace list reads as the lower-left
// corner followed by the upper-right one.
struct Rect {
    float l, b, r, t;
};

void expectRect(GlView& v, Rect want, const char* label)
{
    // The checks fail on lines of this helper, so the label is what tells which step of the test
    // went wrong.
    SCOPED_TRACE(label);
    EXPECT_FLOAT_EQ(v.cullLeft, want.l);
    EXPECT_FLOAT_EQ(v.cullBottom, want.b);
    EXPECT_FLOAT_EQ(v.cullRight, want.r);
    EXPECT_FLOAT_EQ(v.cullTop, want.t);
}

// The Earth radius, in the units of camera.distance, against which the globe's rates and lower
// bound are worked out.
constexpr double kEarth = 6378.137;

TEST(ViewState, HitTestRectangleFollowsScaleCentringAndResize)
{
    GlRecorder rec;
    GlWindowView v("map");
    expectRect(v, {0, 0, 800, 800}, "new view at scale 1");
    v.updateCullRect(0.5f);
    // Half of 800 is 400, kept about the middle at 400: from 400 - 200 to 400 + 200.
    expectRect(v, {200, 200, 600, 600}, "scale 0.5");
    // A new centring alone changes nothing: the rectangle is worked out again only once the scale
    // differs from the last one.
    v.centred = 0;
    v.updateCullRect(0.5f);
    expectRect(v, {200, 200, 600, 600}, "same scale: not recomputed");
    v.updateCullRect(1.0f);
    expectRect(v, {-800, -800, 800, 800}, "symmetric about the origin");
    v.centred = -1;
    // Unlike updateCullRect, a resize works out the rectangle even though the scale is still 1.
    v.resize(640, 480);
    expectRect(v, {0, 0, 640, 480}, "after resize in mode 0");
    // One projection call in the whole test: it comes from the resize, and the updateCullRect
    // calls above sent none.
    const auto ortho = rec.callsOf("gluOrtho2D");
    ASSERT_EQ(ortho.size(), 1u);
    EXPECT_EQ(ortho[0].args, (std::vector<double>{0, 640, 0, 480}));
    ASSERT_EQ(rec.count("glViewport"), 1);
    EXPECT_EQ(rec.callsOf("glViewport")[0].args, (std::vector<double>{0, 0, 640, 480}));
    EXPECT_EQ(v.orthoApplied, 1);
}

TEST(ViewState, PointAndSegmentTests)
{
    GlWindowView v(nullptr);  // (0, 0)-(800, 800) at scale 1
    EXPECT_EQ(v.pointInView(400, 400, 1), 1);
    EXPECT_EQ(v.pointInView(0, 400, 1), 0) << "the edge is outside";
    // At scale 0.5 the rectangle starts at (200, 200), so this point lies on its corner and counts
    // as outside.
    EXPECT_EQ(v.pointInView(200, 200, 0.5f), 0);
    struct Row {
        const char* name;
        Coord2D a, b;
        int in;
    };
    // The first two rows have one end inside, in either order. In the third both ends are outside,
    // but the line meets x = 0 at y = 100 + 10 * 800 / 910, about 108.8, which is within the left
    // edge.
    const Row rows[] = {
        {"a inside", {10, 10}, {-5, -5}, 1},
        {"b inside", {-5, -5}, {10, 10}, 1},
        {"across the left edge", {-10, 100}, {900, 900}, 1},
        {"across the bottom edge", {100, -10}, {900, 900}, 1},
        {"corner to corner", {-10, -10}, {900, 900}, 1},
        {"only through the right edge", {900, 100}, {700, -20}, 0},
        {"only through the top edge", {100, 900}, {-20, 700}, 0},
        {"far away", {-100, -100}, {-50, -50}, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(v.segmentInView(r.a, r.b, 1), r.in) << r.name;
}

TEST(ViewState, StacksKeepWidthRuleAndEndFrameEmptiesTwoOfThree)
{
    GlRecorder rec;
    GlWindowView v(nullptr);
    v.lineWidth = 2;
    // A push saves the old width, here 2, and then sets the new one; a width this close to zero is
    // stored as exactly 0.
    v.pushLineWidth(0.00000005f);
    EXPECT_EQ(v.lineWidth, 0.0f);
    v.drawRect(0, 0, 10, 10, 0);
    EXPECT_TRUE(rec.primitives.empty()) << "a zero width draws no outline";
    // A negative width also becomes 0. The stack now holds 2 and 0, which the two pops below give
    // back in reverse order.
    v.pushLineWidth(-3);
    EXPECT_EQ(v.lineWidth, 0.0f);
    v.popLineWidth();
    EXPECT_EQ(v.lineWidth, 0.0f);
    v.popLineWidth();
    EXPECT_EQ(v.lineWidth, 2.0f);

    // Red is the low byte of the packed colour, and the second argument scales the result: 255 /
    // 255 * 0.5 = 0.5.
    v.pushColor(0x0000FF, 0.5f);
    EXPECT_FLOAT_EQ(v.colorR, 0.5f);
    EXPECT_FLOAT_EQ(v.colorG, 0);
    EXPECT_FLOAT_EQ(v.colorB, 0);
    v.popColor();
    v.popColor();  // empty: nothing
    EXPECT_FLOAT_EQ(v.colorR, 0);
    // The high byte is blue, for the background as for the drawing colour.
    v.pushBackColor(0xFF0000);
    EXPECT_FLOAT_EQ(v.backB, 1);
    EXPECT_FLOAT_EQ(v.backR, 0);

    // Left unbalanced: the frame's end empties the width and colour stacks only.
    v.pushColor(0.1f, 0.2f, 0.3f);
    v.pushLineWidth(4);
    // Emptying a stack does not restore the values saved on it, so the pops that follow find
    // nothing and the colour and width set last stay in force.
    v.endFrame();
    v.popColor();
    v.popLineWidth();
    EXPECT_FLOAT_EQ(v.colorR, 0.1f);
    EXPECT_FLOAT_EQ(v.lineWidth, 4);
    // This pop still finds the background saved by the push of 0xFF0000 and brings it back.
    v.popBackColor();
    EXPECT_FLOAT_EQ(v.backR, 1) << "the background stack survives endFrame";
    EXPECT_FLOAT_EQ(v.backB, 1);
}

// A value pushed through one view is popped by another, so a push left without its pop in one view
// would be picked up by the next view that pops.
TEST(ViewState, StacksAreSharedByEveryView)
{
    GlWindowView a(nullptr), b(nullptr);
    a.colorG = 0.25f;
    a.pushCurrentColor();
    b.popColor();
    EXPECT_FLOAT_EQ(b.colorG, 0.25f);
}

TEST(ViewState, GlobeCameraResetZoomAndTurnRates)
{
    GlWindowView v(nullptr);
    v.setModeGlobe();
    v.resetCamera(Coord3D{0, 0, 0});
    EXPECT_FLOAT_EQ(v.camera.heading, 90);
    EXPECT_FLOAT_EQ(v.camera.pitch, 0);
    // Three Earth radii: 3 * 6378.137. With heading 90 and pitch 0 the eye then lies on the x
    // axis.
    EXPECT_DOUBLE_EQ(v.camera.distance, 19134.411);
    EXPECT_FLOAT_EQ(v.camera.near, 50);
    EXPECT_FLOAT_EQ(v.camera.far, 1000000);
    EXPECT_NEAR(v.camera.eyeX, 19134.411, 0.01);
    EXPECT_NEAR(v.camera.eyeY, 0, 1e-6);
    EXPECT_NEAR(v.camera.eyeZ, 0, 1e-6);

    // f and g are straight lines through their values at one and three Earth radii.
    struct Row {
        double distance;
        double turn, zoom;
    };
    // At one radius a turn of 10 gives 10 * 0.1 = 1 degree, at three radii 10 * 2.0 = 20. The same
    // distances give zoom steps of 4000 * 0.05 = 200 and 4000 * 3.0 = 12000.
    for (const Row& r : {Row{kEarth, 0.1, 0.05}, Row{3 * kEarth, 2.0, 3.0}}) {
        v.camera.distance = r.distance;
        const float heading = v.camera.heading;
        v.turnHeading(10);
        EXPECT_NEAR(v.camera.heading - heading, 10 * r.turn, 1e-3) << r.distance;
        v.camera.distance = r.distance;
        // A negative amount moves the eye away, so the distance grows.
        v.zoom(-4000);  // outward, clear of the lower bound
        EXPECT_NEAR(v.camera.distance - r.distance, 4000 * r.zoom, 0.1) << r.distance;
    }
    v.zoom(1e9f);
    // The lower bound is 100 above the surface, 6378.137 + 100, in float precision; hence the long
    // digits in an exact double comparison.
    EXPECT_DOUBLE_EQ(v.camera.distance, 6478.13720703125);

    v.camera.targetX = 100;  // off the centre: another rate, no lower bound
    // The near plane follows the target only when the camera is updated: 50 with the target at the
    // centre, 5 away from it.
    v.updateCamera();
    EXPECT_FLOAT_EQ(v.camera.near, 5);
    v.camera.distance = 1;
    // 1 - 100 * 0.01 = 0, far below the bound that held above.
    v.zoom(100);
    EXPECT_NEAR(v.camera.distance, 0, 1e-4) << "0.01 per unit at distance 1";
}

// Each mode has a camera of its own. A switch saves the current one and loads the other, so
// distance and target come back unchanged after a round trip.
TEST(ViewState, ModeSwitchesKeepTheOtherCamera)
{
    GlWindowView v(nullptr);
    v.setMode3D();
    v.resetCamera(Coord3D{5, 6, 0});
    v.camera.distance = 321;
    v.setModeGlobe();
    EXPECT_EQ(v.camera.kind, 2);
    // Nothing was saved for the globe yet, so this is the distance a new view starts with, not the
    // 321 of the 3D camera.
    EXPECT_DOUBLE_EQ(v.camera.distance, 2000) << "the saved globe camera";
    v.camera.distance = 9000;
    v.setMode3D();
    EXPECT_EQ(v.camera.kind, 1);
    EXPECT_DOUBLE_EQ(v.camera.distance, 321);
    EXPECT_FLOAT_EQ(v.camera.targetX, 5);
    EXPECT_DOUBLE_EQ(v.savedGlobeCamera.distance, 9000);
    v.setModeGlobe();
    EXPECT_DOUBLE_EQ(v.camera.distance, 9000);
}

TEST(ViewState, ThreeDFrameEyeFromPitch)
{
    GlRecorder rec;
    GlWindowView v(nullptr);
    // The mode is set directly, so no saved camera is swapped in and the fields set below are the
    // ones the frame uses.
    v.mode = 1;
    v.camera.distance = 1000;
    v.camera.targetX = 10;
    v.camera.targetY = 20;
    v.camera.targetZ = 30;
    struct Row {
        float pitch;
        double elevationDeg;
    };
    // The elevation is 180 - pitch, held within 1 to 179: 50 gives 130, 185 gives -5 and so 1, -10
    // gives 190 and so 179. At 0 or 180 the line of sight would run along the up vector, where
    // gluLookAt has no defined result.
    for (const Row& r : {Row{50, 130}, Row{185, 1}, Row{-10, 179}}) {
        rec.clear();
        v.camera.pitch = r.pitch;
        v.beginFrame();
        const auto look = rec.callsOf("gluLookAt");
        ASSERT_EQ(look.size(), 1u);
        const double e = r.elevationDeg * 0.017453292519943295;
        // The arguments are eye, centre and up, three each; the eye circles the target in the y-z
        // plane.
        EXPECT_NEAR(look[0].args[1], 20 + 1000 * std::cos(e), 1e-3) << r.pitch;
        EXPECT_NEAR(look[0].args[2], 30 + 1000 * std::sin(e), 1e-3) << r.pitch;
        EXPECT_EQ(look[0].args[8], 0);  // up is +y
        EXPECT_EQ(look[0].args[7], 1);
        v.endFrame();
        EXPECT_EQ(rec.count("glPushMatrix"), rec.count("glPopMatrix"));
    }
    // The same pitch with the cosine and sine of 130 degrees written out, so that the check does
    // not rest on the formula used above.
    v.camera.pitch = 50;
    rec.clear();
    v.beginFrame();
    const auto look = rec.callsOf("gluLookAt");
    EXPECT_NEAR(look[0].args[1], 20 - 0.643 * 1000, 0.5);
    EXPECT_NEAR(look[0].args[2], 30 + 0.766 * 1000, 0.5);
}

// Draw hooks are plain functions without an argument, so they can only count in globals.
int g_hookA = 0, g_hookB = 0;
void hookA() { ++g_hookA; }
void hookB() { ++g_hookB; }

TEST(ViewState, DrawHooksAndInactiveFrame)
{
    GlRecorder rec;
    GlWindowView v(nullptr);
    GlSurface surface;  // no display: counts the swaps
    v.surface = &surface;
    v.addDrawHook("grid", hookA);
    v.addDrawHook("grid", hookB);
    EXPECT_EQ(v.drawHooks.count, 1) << "the first function stays";
    EXPECT_EQ(v.disableDrawHook("none"), nullptr);
    const std::string longName(100, 'h');
    v.addDrawHook(longName.c_str(), hookB);
    // Names are cut to 79 characters when stored, and a lookup with the full 100 still finds the
    // entry.
    ASSERT_NE(v.findDrawHook(longName.c_str()), nullptr);
    EXPECT_EQ(std::string(v.findDrawHook(longName.c_str())->name), longName.substr(0, 79));
    ASSERT_NE(v.findDrawHook("grid"), nullptr);
    EXPECT_EQ(v.findDrawHook("Grid"), nullptr) << "case counts";

    g_hookA = g_hookB = 0;
    v.endFrame();
    EXPECT_EQ(g_hookA, 1);
    EXPECT_EQ(g_hookB, 1);
    EXPECT_EQ(surface.swapCount(), 1);

    // A disabled hook keeps its entry and is merely not called.
    v.disableDrawHook(longName.c_str());
    v.endFrame();
    EXPECT_EQ(g_hookA, 2);
    EXPECT_EQ(g_hookB, 1);

    v.mode = 3;
    v.pushColor(1, 1, 1);
    // The third endFrame of the test, hence three swaps.
    v.endFrame();
    EXPECT_EQ(g_hookA, 2) << "an inactive view calls no hook";
    EXPECT_EQ(surface.swapCount(), 3) << "but still swaps";
    // Had the push above survived the frame, the pop would overwrite this 0 with the saved red.
    v.colorR = 0;
    v.popColor();
    EXPECT_EQ(v.colorR, 0) << "and empties the stacks";

    v.removeDrawHook("grid");
    EXPECT_EQ(v.findDrawHook("grid"), nullptr);
    // The entry left is the long-named hook, which was disabled but not removed.
    EXPECT_EQ(v.drawHooks.count, 1);
}

TEST(ViewState, PixelFormatFailureGoesToTheProgramLog)
{
    FILE* log = std::tmpfile();
    FILE* previous = setSimOutLog(log);
    GlWindowView v(nullptr);
    GlSurface noDisplay;
    EXPECT_EQ(v.setupPixelFormat(&noDisplay), 0);
    EXPECT_EQ(v.setupPixelFormat(nullptr), 0);
    // The earlier log goes back before the file is closed, or later messages would be written to a
    // closed stream.
    setSimOutLog(previous);
    // A stream that was written to has to be repositioned before it can be read.
    std::rewind(log);
    char text[256] = {};
    // One byte less than the zeroed buffer is read, so the text always ends in a null.
    std::fread(text, 1, sizeof text - 1, log);
    std::fclose(log);
    EXPECT_STREQ(text, "bSetupPixelFormat error: ChoosePixelFormat failed\n"
                       "bSetupPixelFormat error: ChoosePixelFormat failed\n");
}

TEST(ViewState, HostRectanglesAndValues)
{
    GlWindowView v(nullptr);
    const int a[4] = {10, 50, 30, 20};  // |(50 - 20) x (30 - 10)|
    v.setHostData(1, 2, 3, 4, a, nullptr, 7, nullptr);
    EXPECT_EQ(v.firstRectArea(), 600);
    // A null rectangle has area 0.
    EXPECT_EQ(v.secondRectArea(), 0);
    EXPECT_EQ(v.host.a7, 7);
    EXPECT_EQ(v.host.a1, 1);
    // The first two values are stored in swapped order.
    v.setHostValues(1, 2, 3);
    EXPECT_EQ(v.hostValues[0], 2);
    EXPECT_EQ(v.hostValues[1], 1);
    EXPECT_EQ(v.hostValues[2], 3);
}

TEST(ViewAids, SnapSliderAndPairTable)
{
    GridSnap snap{1, 1, 10};
    int x = 27, y = -13;
    // Snapping cuts towards zero: 27 becomes 20, not the nearer 30, and -13 becomes -10, not -20.
    snapToGrid(snap, x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, -10);
    snap.active = 0;
    x = 27;
    snapToGrid(snap, x, y);
    EXPECT_EQ(x, 27);
    GridSnap zero{1, 1, 0};
    snapToGrid(zero, x, y);  // no step: left alone, no division by zero
    EXPECT_EQ(x, 27);

    // Pixels 0..110 (5 margin: 5..105) for values 0..10, and reversed values.
    const SliderScale up{0, 110, 0, 10}, down{0, 110, 10, 0}, flat{0, 110, 3, 3};
    struct Row {
        const SliderScale* s;
        float v, px;
    };
    // For the first scale value 5 gives 5 + 5 / 10 * 100 = 55. Values outside the range stop at
    // the margins, and a range without extent answers the left margin instead of dividing by zero.
    const Row rows[] = {{&up, 0, 5},    {&up, 5, 55},   {&up, 10, 105},  {&up, -4, 5},
                        {&up, 99, 105}, {&down, 10, 5}, {&down, 0, 105}, {&flat, 7, 5}};
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(sliderValueToPixel(*r.s, r.v), r.px) << r.v;
    EXPECT_FLOAT_EQ(sliderPixelToValue(up, 55), 5);
    EXPECT_FLOAT_EQ(sliderPixelToValue(up, 0), 0) << "clamped below";
    EXPECT_FLOAT_EQ(sliderPixelToValue(up, 200), 10) << "clamped above";
    EXPECT_FLOAT_EQ(sliderPixelToValue(down, 105), 0);

    PairTable table("pairs", 20, 100);
    int ka = 0, kb = 0, kc = 0;
    // The keys are the addresses of the variables. Setting the first and then the second pair for
    // the same two keys fills one entry, so the table holds two entries after three calls.
    pairSetFirst(table, &ka, &kb, 1, 2);
    pairSetSecond(table, &ka, &kb, 3, 4);
    pairSetBoth(table, &ka, &kc, 5, 6, 7, 8);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(pairCount(table, &ka, &kb), 2);
    // One call that sets both pairs counts as two.
    EXPECT_EQ(pairCount(table, &ka, &kc), 2);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_EQ(pairGetBoth(table, &ka, &kb, &x1, &y1, &x2, &y2), 1);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pairGetFirst(table, &ka, nullptr, &x1, &y1), 1) << "keyA alone: the first entry";
    EXPECT_EQ(x1, 1);
    // The order of the keys matters: the entry for ka and kb is not found as kb and ka.
    EXPECT_EQ(pairGetSecond(table, &kb, &ka, &x1, &y1), 0);
    EXPECT_EQ(pairCount(table, &kb, nullptr), 0);
    pairResetCount(table, &ka, &kc);
    EXPECT_EQ(pairCount(table, &ka, &kc), 0);
}

}  // namespace
