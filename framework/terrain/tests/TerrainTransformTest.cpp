// The map view transform: world to screen and back, scale and zoom, slider pans,
// extent and corners, the latitude factors and the globe frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TerrainTestSupport.h"
#include "dbmodel/Database.h"
#include "display/GlWindowView.h"
#include "foundation/Random.h"
#include "terrain/GlobeImageSet.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

// Drives a TerrainRep through its map transform by setting its fields and comparing the results
// with values worked out by hand. The forward way subtracts the centre, applies scale x zoom, the
// factors and the rotation, and adds the pans; the inverse calls must undo it. Later tests feed
// the same transform from its other inputs: corners, window size, sliders, latitude and elevation
// ground. The map settings and the random source are process-wide, so a test that sets them has to
// clear them again.
TEST(TerrainTransform, WorldToScreenAndBackByCase)
{
    struct Case {
        const char* name;
        float rotation, zoom, scale, yFactor, verticalFactor;
        float panX, scrollX, offsetX, panY, scrollY, offsetY;
        double cx, cy;
        double x, y, z;
        float sx, sy, sz;  // expected; NAN: not checked
    };
    // Identity gives 510 - 500 = 10 and 695 - 700 = -5. Zoom and scale multiply: 2 x 1.5 = 3 turns
    // (10, 20, 4) into (30, 60, 12). The y factor touches y only, 20 x 2 = 40, and the vertical
    // factor z only, 4 x 3 = 12.
    const std::vector<Case> cases = {
        {"identity", 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 500, 700, 510, 695, 0, 10, -5, 0},
        {"zoom and scale", 0, 2, 1.5f, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 4, 30, 60, 12},
        {"y factor and heights", 0, 1, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 4, 10, 40, 12},
        // Offsets are summed drag + slider + second in single precision: the second pair's 1
        // survives only in that order.
        {"offset order", 0, 1, 1, 1, 1, 1e8f, -1e8f, 1, 2e8f, -2e8f, 3, 0, 0, 0, 0, 0, 1, 3, 0},
        // A quarter turn about the centre takes east to south (screen y down the y axis).
        {"quarter turn", static_cast<float>(M_PI / 2), 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 100, 100, 110, 100, 0, 0, -10, 0},
        {"rotation 0.3", 0.3f, 1.7f, 0.8f, 1.2f, 1, 5, 6, 7, 8, 9, 10, 1000, -2000, 1234.5, -1900.25, 0, NAN, NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainRep t;
        t.rotation = c.rotation;
        t.zoom = c.zoom;
        t.scale = c.scale;
        t.yFactor = c.yFactor;
        t.verticalFactor = c.verticalFactor;
        t.panX = c.panX;
        t.scrollX = c.scrollX;
        t.offsetX = c.offsetX;
        t.panY = c.panY;
        t.scrollY = c.scrollY;
        t.offsetY = c.offsetY;
        t.centre = WCoord(c.cx, c.cy, 0, 0);
        const Coord3D s = t.worldToScreen(c.x, c.y, c.z);
        // The rotation 0.3 row has no expected screen point. It still has to agree with toScreen
        // and survive the way back, where its pans, factors and turn are all undone.
        if (!std::isnan(c.sx)) {
            EXPECT_NEAR(s.x, c.sx, 1e-4);
            EXPECT_NEAR(s.y, c.sy, 1e-4);
        }
        EXPECT_FLOAT_EQ(s.z, c.sz);
        const Coord2D flat = t.toScreen(c.x, c.y);
        EXPECT_FLOAT_EQ(flat.x, s.x);
        EXPECT_FLOAT_EQ(flat.y, s.y);
        double x = 0, y = 0;
        t.screenToWorld2D(s.x, s.y, &x, &y);
        // The tolerance is relative above 1 and absolute below it: 1234.5 may come back about 1.23
        // off, 0 only 0.001.
        EXPECT_NEAR(x, c.x, 1e-3 * std::max(1.0, std::fabs(c.x)));
        EXPECT_NEAR(y, c.y, 1e-3 * std::max(1.0, std::fabs(c.y)));
    }
}

// The flat axes divide by zoom x scale = 5, so 10 and 20 become 2 and 4. Heights also divide by
// the vertical factor, 50 / (5 x 2) = 5, and the forward call multiplies by the same 10, taking 3
// to 30.
TEST(TerrainTransform, ScreenToWorldDividesHeightsByTheSameFactors)
{
    TerrainRep t;
    t.zoom = 2;
    t.scale = 2.5f;
    t.verticalFactor = 2;
    const WCoord w = t.screenToWorld(10, 20, 50);
    EXPECT_DOUBLE_EQ(w.x, 2);
    EXPECT_DOUBLE_EQ(w.y, 4);
    EXPECT_DOUBLE_EQ(w.z, 5);
    EXPECT_EQ(w.ctype, 0);
    const Coord3D s = t.toScreen3D(Coord3D{1, 2, 3});
    EXPECT_FLOAT_EQ(s.z, 30);
}

// On a map view a negative x moves east by one equator length in flat metres, so -1000 lands at
// 40074016. With no view, or in mode 2, it stays negative.
TEST(TerrainTransform, NegativeXWrapsRoundTheEarthOnlyOnAMapView)
{
    TerrainRep t;
    EXPECT_FLOAT_EQ(t.screenX(-1000), -1000) << "no view attached";
    GlWindowView view("map");
    t.view = &view;
    EXPECT_FLOAT_EQ(t.screenX(-1000), static_cast<float>(40075016.0 - 1000));
    view.mode = 2;
    EXPECT_FLOAT_EQ(t.screenX(-1000), -1000) << "the globe has no seam";
    view.mode = 0;
    // The map view stays attached for both calls and only wrapX changes, so toScreen's wrap
    // depends on this flag.
    t.wrapX = 1;
    EXPECT_FLOAT_EQ(t.toScreen(-1000, 0).x, static_cast<float>(40075016.0 - 1000));
    t.wrapX = 0;
    EXPECT_FLOAT_EQ(t.toScreen(-1000, 0).x, -1000);
}

TEST(TerrainTransform, ScaleHasAFloorAndTheViewFollows)
{
    TerrainRep t;
    GlWindowView view("map");
    t.setScale(0.001f, &view);
    EXPECT_FLOAT_EQ(t.scale, 0.01f);
    EXPECT_FLOAT_EQ(view.scale, 0.01f);
    // zoomBy adds to the scale instead of multiplying it: 0.01 + 0.5 = 0.51. The next call, 0.51 -
    // 5, falls below the floor and ends at 0.01; it also shows that a null view is accepted.
    t.zoomBy(0.5f, &view);
    EXPECT_FLOAT_EQ(t.scale, 0.51f);
    t.zoomBy(-5, nullptr);
    EXPECT_FLOAT_EQ(t.scale, 0.01f);
    // The view's own scale counts once the view shows more than the flat map.
    t.view = &view;
    // Writing the view's field directly leaves the terrain's own scale alone, so the two differ, 4
    // against 0.01, and the result tells which one getScale read.
    view.scale = 4;
    EXPECT_FLOAT_EQ(t.getScale(), 0.01f);
    view.mode = 1;
    EXPECT_FLOAT_EQ(t.getScale(), 4);
}

TEST(TerrainTransform, ZoomFollowsTheWindowOnceThereIsASpan)
{
    TerrainRep t;
    t.setSize(300, 600);
    EXPECT_EQ(t.maxSize, 600);
    EXPECT_FLOAT_EQ(t.zoom, 1) << "no span yet";
    t.setExtent(1000, 500);
    EXPECT_FLOAT_EQ(t.span, 0) << "setExtent leaves span and zoom";
    EXPECT_FLOAT_EQ(t.zoom, 1);
    EXPECT_NEAR(t.maxCorner.x - t.minCorner.x, 1000, 0.5);
    // This step, not setExtent, sets the span: the larger side plus a tenth, 1000 x 1.1 = 1100.
    // The sight step is then 11 and the zoom 600 / 1100, about 0.545.
    t.setExtentFromCorners();
    EXPECT_NEAR(t.width, 1000, 0.5);
    EXPECT_NEAR(t.height, 500, 0.5);
    EXPECT_NEAR(t.span, 1100, 0.5);
    EXPECT_FLOAT_EQ(t.sightStep, t.span / 100);
    EXPECT_FLOAT_EQ(t.zoom, 600 / t.span);
}

// A pan is half the scaled corner distance, and x runs against the slider. With scale x zoom = 6,
// the low x of -40 gives -(-40 x 6) / 2 = 120 at -100, and the high x of 60 gives -180 at 100. The
// low y of -10 gives -10 x 6 / 2 = -30. Slider 0 lies halfway: (-30 + 90) / 2 = 30.
TEST(TerrainTransform, SliderPansRunFromTheLowToTheHighCorner)
{
    TerrainRep t;
    t.scale = 2;
    t.zoom = 3;
    t.minCorner = WCoord(-40, -10, 0, 0);
    t.maxCorner = WCoord(60, 30, 0, 0);
    struct Case {
        float v, scrollY, scrollX;
    };
    // lo and hi are the corners' distances from the centre in map units, times scale x zoom.
    for (const Case& c : std::vector<Case>{{-100, -30, 120}, {100, 90, -180}, {0, 30, -30}}) {
        SCOPED_TRACE(c.v);
        t.setScrollY(c.v);
        t.setScrollX(c.v);
        EXPECT_FLOAT_EQ(t.scrollY, c.scrollY);
        EXPECT_FLOAT_EQ(t.scrollX, c.scrollX);
    }
}

TEST(TerrainTransform, CentreAndCornersTakeGeodeticPointsAsFlat)
{
    TerrainRep t;
    // Points of type 2 hold latitude in x and longitude in y, in degrees; type 0 holds flat
    // metres.
    WCoord paris(48.85, 2.35, 35, 2);
    t.setCentre(paris);
    EXPECT_EQ(paris.ctype, 0) << "the caller's point is converted";
    EXPECT_DOUBLE_EQ(t.centre.x, paris.x);
    EXPECT_DOUBLE_EQ(t.centre.z, 35);
    // setCentre rebuilds the corners too. The extent of 100 counts ground metres, and flat metres
    // stretch away from the equator, so the corners lie 100 / cos 48.85°, about 152, apart.
    EXPECT_NEAR(t.maxCorner.x - t.minCorner.x, 100 / std::cos(48.85 * M_PI / 180), 1) << "metres on the ground";
    const WCoord rome(41.9, 12.5, 0, 2);
    t.setCentre(rome);
    EXPECT_EQ(rome.ctype, 2) << "a constant point is copied";

    // Corners come back ordered, in the caller's points too.
    WCoord a(100, 80, 10, 0), b(-100, -20, 30, 0);
    // The first point is the larger on both axes, so the two change places. The centre is the
    // midpoint, heights included: y (80 - 20) / 2 = 30, z (10 + 30) / 2 = 20.
    t.setCorners(a, b);
    EXPECT_DOUBLE_EQ(a.x, -100);
    EXPECT_DOUBLE_EQ(b.y, 80);
    EXPECT_DOUBLE_EQ(t.centre.x, 0);
    EXPECT_DOUBLE_EQ(t.centre.y, 30);
    EXPECT_DOUBLE_EQ(t.centre.z, 20);
    WCoord g1(10, 20, 0, 2), g2(0, 0, 0, 2);
    t.setCorners(g1, g2);
    EXPECT_EQ(t.minCorner.ctype, 0);
    const WCoord mid = t.centreAs(2);
    EXPECT_NEAR(mid.x, 5.0, 0.1);
    EXPECT_NEAR(mid.y, 10.0, 0.2);
}

TEST(TerrainTransform, PlanarSettingsMeasureTheExtentFlat)
{
    GlMapSettings planar;
    // Declared after the settings it points at, so it is destroyed first and the static pointer
    // never outlives them.
    MapSettingsScope scope(&planar);
    TerrainRep t;
    t.centre = WCoord(1e6, 5e6, 0, 0);
    // Half the extent goes to either side with no cosine: 1e6 + 200 and 5e6 - 100. Moving one
    // corner by 100 then widens 400 to exactly 500.
    t.setExtent(400, 200);
    EXPECT_DOUBLE_EQ(t.maxCorner.x, 1e6 + 200);
    EXPECT_DOUBLE_EQ(t.minCorner.y, 5e6 - 100);
    t.maxCorner.x += 100;
    t.setExtentFromCorners();
    EXPECT_FLOAT_EQ(t.width, 500);
    EXPECT_FLOAT_EQ(t.height, 200);
    EXPECT_FLOAT_EQ(t.metresPerPixelAt(WCoord(60, 0, 0, 2)), t.scale * t.zoom) << "no latitude factor";
}

TEST(TerrainTransform, StretchedMapsFollowTheLatitudeUpTo70Degrees)
{
    GlMapSettings settings;
    settings.geographic = 1;
    settings.stretchY = 1;
    MapSettingsScope scope(&settings);
    TerrainRep t;
    struct Case {
        double latitude;
        double factor;
    };
    // The factor is 1 / cos(latitude), held at its 70 degree value beyond that on both sides of
    // the equator: 60 gives 2, while 80 and -85 both give 2.9238.
    for (const Case& c : std::vector<Case>{{0, 1}, {60, 2}, {80, 1 / std::cos(70 * M_PI / 180)}, {-85, 2.9238}}) {
        SCOPED_TRACE(c.latitude);
        t.setCentre(WCoord(c.latitude, 10, 0, 2));
        EXPECT_NEAR(t.yFactor, c.factor, 1e-4);
    }
    EXPECT_NEAR(t.yFactor, 2.92380, 1e-4);
    // The changed setting is applied by updateYFactor, so that call has to follow. The ground
    // resolution keeps its own latitude factor with the stretch off: 1 / cos 60° = 2.
    settings.stretchY = 0;
    t.updateYFactor();
    EXPECT_FLOAT_EQ(t.yFactor, 1);
    EXPECT_NEAR(t.metresPerPixelAt(WCoord(60, 0, 0, 2)), 2, 1e-5);
}

TEST(TerrainTransform, FittingAroundTheLayersLeavesAnEmptyTerrainAsItIs)
{
    TerrainRep t;
    t.setExtent(300, 300);
    const WCoord low = t.minCorner, high = t.maxCorner;
    // No layer holds ground yet, so there are no bounds to fit and the extent must stay.
    t.fitToLayers(1);
    EXPECT_DOUBLE_EQ(t.minCorner.x, low.x);
    EXPECT_DOUBLE_EQ(t.maxCorner.y, high.y);
    EXPECT_FLOAT_EQ(t.width, 300);

    // Degrees a float holds exactly, as the elevation bounds are kept in floats.
    const WCoord a = WCoord(10, 20, 0, 2).convertedTo(0);
    const WCoord b = WCoord(10.125, 20.25, 0, 2).convertedTo(0);
    giveElevGround(t.elev, a, b, 50, 100);
    t.fitToLayers(0);
    EXPECT_NEAR(t.minCorner.x, a.x, 1e-3);
    EXPECT_NEAR(t.maxCorner.y, b.y, 1e-3);
    EXPECT_NEAR(t.centreAs(2).x, 10.0625, 1e-3);
    // Width is a ground distance, not the difference of the flat corners: a quarter degree of
    // longitude is about 27.8 km flat but 27.4 km at latitude 10, far more than the 30 m allowed.
    EXPECT_NEAR(t.width, a.convertedTo(2).geoDistanceTo(WCoord(10, 20.25, 0, 2)), 30);
}

TEST(TerrainTransform, SmallOperations)
{
    TerrainRep t;
    // The qualified name runs AppWindow's own setSize, without dispatching to an override.
    t.AppWindow::setSize(200, 100);
    EXPECT_EQ(t.isOnScreen(0, 0), 1);
    EXPECT_EQ(t.isOnScreen(200, 100), 1) << "bounds included";
    EXPECT_EQ(t.isOnScreen(200.5, 0), 0);
    // The extent starts as 100 a side about the origin, so the edges lie at -50 and 50.
    EXPECT_EQ(t.contains(WCoord(49, -49, 0, 0)), 1);
    EXPECT_EQ(t.contains(WCoord(50.5, 0, 0, 0)), 0);
    EXPECT_EQ(t.contains(WCoord(0, 0, 0, 2)), 1) << "converted to the corners' type";
    EXPECT_EQ(t.overlaps(WCoord(50, 0, 0, 0), WCoord(60, 10, 0, 0)), 0) << "touching is not overlapping";
    EXPECT_EQ(t.overlaps(WCoord(49, 0, 0, 0), WCoord(60, 10, 0, 0)), 1);
    const Coord3D c = t.screenCentre();
    EXPECT_FLOAT_EQ(c.x, 100);
    EXPECT_FLOAT_EQ(c.y, 50);

    WCoord points[4];
    t.centre.z = 9;
    t.cornerPoints(points);
    EXPECT_NEAR(points[2].x, -50, 1e-6);
    EXPECT_NEAR(points[2].y, 50, 1e-6);
    EXPECT_DOUBLE_EQ(points[3].z, 9);
    t.rotation = 0.7f;
    Coord3D low, high;
    t.cornersTo3D(&low, &high);
    EXPECT_NEAR(low.x, -50, 1e-3) << "the corners come out unrotated";
    EXPECT_NEAR(high.y, 50, 1e-3);
    t.rotation = 0;
    const int rect[4] = {-25, -25, 25, 25};
    EXPECT_NEAR(t.viewScaleForRect(rect), 2, 1e-4);
}

TEST(TerrainTransform, RandomPointsAreDrawnUniformlyFromTheExtent)
{
    // Draws above 32000 are thrown away, and the rest map to low + draw / 32000 x 100. So 32767 is
    // skipped, 32000 gives x 1050, 32001 is skipped, 0 gives y 1950. The second point takes 16000
    // for x 1000, then wraps to the start of the list for y 2050. The variables are static so that
    // the lambda can use them without a capture.
    static const int draws[] = {32767, 32000, 32001, 0, 16000};
    static int next = 0;
    // The static index survives a repeated run in the same process, so it starts over here.
    next = 0;
    randSetSource([] { return draws[next++ % 5]; });
    TerrainRep t;
    t.centre = WCoord(1000, 2000, 5, 0);
    const WCoord p = t.randomPoint();
    const WCoord q = t.randomPoint();
    randSetSource(nullptr);
    EXPECT_DOUBLE_EQ(p.x, 1050) << "32767 is drawn again, 32000 is the far edge";
    EXPECT_DOUBLE_EQ(p.y, 1950);
    EXPECT_DOUBLE_EQ(p.z, 5);
    EXPECT_DOUBLE_EQ(q.x, 1000);
    EXPECT_DOUBLE_EQ(q.y, 2050);
}

TEST(TerrainTransform, TheGlobeFrameIsGeocentricKilometresWithTheSetsOrigin)
{
    TerrainRep t;
    const WCoord equator = t.localToWorld(WCoord(0, 0, 0, 2), 0);
    EXPECT_NEAR(equator.x, 6378.137, 1e-6);
    EXPECT_NEAR(equator.y, 0, 1e-9);
    EXPECT_EQ(equator.ctype, 1);
    const WCoord flat(1000, 2000, 30, 0);
    const WCoord back = t.worldToLocal(t.localToWorld(flat, 0), 0);
    EXPECT_NEAR(back.x, 1000, 1e-3);
    EXPECT_NEAR(back.y, 2000, 1e-3);
    EXPECT_NEAR(back.z, 30, 1e-3);

    // With the database's globe set the origin is added (and taken off again).
    Database db;
    auto* set = new GlobeImageSet;
    // The origin is added in degrees before the conversion, not as a kilometre vector: longitude 0
    // + 90 puts the point on the y axis at (0, 6378.137). Adding vectors would have left x at
    // 6378.137.
    set->origin = WCoord(0, 90, 0, 2);
    db.setGlobe(set);
    t.database = &db;
    const WCoord shifted = t.localToWorld(WCoord(0, 0, 0, 2), 1);
    EXPECT_NEAR(shifted.x, 0, 1e-6);
    EXPECT_NEAR(shifted.y, 6378.137, 1e-6);
    const WCoord round = t.worldToLocal(t.localToWorld(flat, 1), 1);
    EXPECT_NEAR(round.x, 1000, 1e-2);
    EXPECT_NEAR(round.y, 2000, 1e-2);
}
