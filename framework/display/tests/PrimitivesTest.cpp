// The primitives' GL calls through the recording table: modes, vertices, colours and
// widths.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "display/testing/GlRecorder.h"
#include "display/GlSegmentCounts.h"
#include "display/GlWindowView.h"

namespace {

// Draws through a GlWindowView and compares what reaches a GlRecorder with expected modes,
// vertices, colours and widths. The fixture owns both objects, so a test sets the view's state,
// calls a drawing method and reads the result through only(), or through the recorder's call list
// for GLU, GLUT and glRectf calls. rec.clear() comes between drawings, since only() expects a
// single primitive. The view keeps its line width, transparency and colour across that clear.
constexpr float kPi = 3.14159265358979f;

class Primitives : public ::testing::Test {
protected:
    // Declared ahead of the view, so it is constructed first and destroyed last.
    GlRecorder rec;
    GlWindowView view{nullptr};

    // The reference points into rec.primitives, so it is good only until the next rec.clear() or
    // drawing; tests that need a vertex later copy it. A wrong count is reported without ending
    // the test, because a fatal assertion cannot be used in a function that returns a value.
    const RecordedPrimitive& only()
    {
        EXPECT_EQ(rec.primitives.size(), 1u);
        // Static, so that the reference handed out for an empty recording outlives the call.
        static RecordedPrimitive none;
        return rec.primitives.empty() ? none : rec.primitives[0];
    }
};

TEST(SegmentCounts, AtAndBetweenTheirClamps)
{
    struct Row {
        float r;
        int circle, chord, slices, sector;
    };
    // Radii 0 and 1 sit on the lower clamp of 20 for circles and chords, 1000 and 1e6 on the upper
    // one of 300. Radius 100 tells the roundings apart: arcSegments gives 11500 / 195 = 58.97,
    // from which 59 is expected for a circle and 58 for a chord arc. Sphere slices keep growing,
    // from 413 to 404050.
    const Row rows[] = {
        {0, 20, 20, 9, 20},    {1, 20, 20, 10, 20},       {10, 22, 22, 13, 20},
        {100, 59, 58, 50, 25}, {1000, 300, 300, 413, 80}, {1e6f, 300, 300, 404050, 100},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(circleSegments(r.r), r.circle) << r.r;
        EXPECT_EQ(chordArcSegments(r.r), r.chord) << r.r;
        EXPECT_EQ(sphereSlices(r.r), r.slices) << r.r;
        EXPECT_EQ(sectorSteps(r.r), r.sector) << r.r;
    }
    // The fraction matters: the arc test below divides a quarter turn by this value to get the
    // step.
    EXPECT_FLOAT_EQ(arcSegments(100), 11500.0f / 195.0f) << "not rounded";
    EXPECT_FLOAT_EQ(arcSegments(0), 20);
}

TEST_F(Primitives, CirclesCountTheirPointsAndUseTheirAngleConventions)
{
    view.drawCircle(5, 7, 10);
    ASSERT_EQ(only().mode, unsigned(GL_LINE_LOOP));
    EXPECT_EQ(only().vertices.size(), 22u);
    EXPECT_FLOAT_EQ(only().vertices[0].x, 5);  // compass: angle 0 points along +y
    EXPECT_FLOAT_EQ(only().vertices[0].y, 17);
    rec.clear();
    view.drawCircle(0, 0, 100);
    EXPECT_EQ(only().vertices.size(), 59u);
    rec.clear();
    view.fillCircle(0, 0, 100);
    ASSERT_EQ(only().mode, unsigned(GL_TRIANGLE_FAN));
    // Without the first and last vertex, both at x 0, 60 points remain for 59 segments. A fan does
    // not close itself as a line loop does, so the rim's start has to come again.
    ASSERT_EQ(only().vertices.size(), 62u);
    EXPECT_FLOAT_EQ(only().vertices[1].x, 100);  // math: angle 0 along +x
    EXPECT_NEAR(only().vertices[1].y, 0, 1e-4);
    EXPECT_FLOAT_EQ(only().vertices.front().x, 0);
    EXPECT_FLOAT_EQ(only().vertices.back().x, 0);
    rec.clear();
    view.drawEllipse(0, 0, 100, 50);
    EXPECT_EQ(only().vertices.size(), 59u);
    EXPECT_FLOAT_EQ(only().vertices[0].x, 100);
    float maxY = 0;
    // No vertex falls exactly on the top. With 59 points the step is 6.10 degrees, the nearest one
    // lies at 91.5 degrees, and its y is 49.98, hence the tolerance of 0.1.
    for (const RecordedVertex& v : only().vertices)
        maxY = std::max(maxY, v.y);
    EXPECT_NEAR(maxY, 50, 0.1);
    rec.clear();
    view.drawCircle3D(0, 0, 9, 10);
    EXPECT_FLOAT_EQ(only().vertices[3].z, 9);
}

TEST_F(Primitives, ArcsFullTurnStepAndCentre)
{
    // The limit is 6.2832 - 0.0175 = 6.2657, so a sweep of 6.27 becomes a closed circle and 6.26
    // below stays an open strip.
    view.drawArc(0, 0, 100, 0.3f, 6.27f, 0);
    EXPECT_EQ(only().mode, unsigned(GL_LINE_LOOP)) << "over 2 pi less one degree: the circle";
    rec.clear();
    view.drawArc(0, 0, 100, 0.3f, 6.26f, 0);
    ASSERT_EQ(only().mode, unsigned(GL_LINE_STRIP));
    // A copy, because the recording is cleared before the function ends.
    const RecordedVertex last = only().vertices.back();
    // Swapping the arguments of atan2 measures from +y towards +x. The arc ends near 0.3 + 6.26 =
    // 6.56, which atan2 reports as about 0.28, so the full turn is added back.
    const float lastAngle = std::atan2(last.x, last.y) + 2 * kPi;  // compass angle, past pi
    const float step = (kPi / 2) / arcSegments(100);
    // The last point may stop up to one step, 0.027 radians, short of the end angle, but may pass
    // it by no more than 0.0011.
    EXPECT_LE(lastAngle, 0.3f + 6.26f + 0.001f + 1e-4f);
    EXPECT_GT(lastAngle, 0.3f + 6.26f - step);
    const size_t points = only().vertices.size();
    rec.clear();
    // With 1 as the last argument the strip starts and ends at the centre, which adds two vertices
    // to the same arc.
    view.drawArc(0, 0, 100, 0.3f, 6.26f, 1);
    EXPECT_EQ(only().vertices.size(), points + 2);
    EXPECT_FLOAT_EQ(only().vertices.front().x, 0);
    EXPECT_FLOAT_EQ(only().vertices.back().y, 0);
    rec.clear();
    view.drawArc3D(1, 2, 5, 10, 0, 1, 1);
    EXPECT_FLOAT_EQ(only().vertices.front().z, 5);
    EXPECT_FLOAT_EQ(only().vertices.back().z, 5);
    EXPECT_FLOAT_EQ(only().vertices.back().x, 1);
    rec.clear();
    view.fillSector(0, 0, 10, 0, kPi);
    ASSERT_EQ(only().mode, unsigned(GL_TRIANGLE_FAN));
    EXPECT_FLOAT_EQ(only().vertices[0].x, 0);
    EXPECT_FLOAT_EQ(only().vertices[1].y, 10) << "compass arc from north";
}

// Which calls draw and with what colour, for width 0 / 1 and transparency 0 / 0.5.
TEST_F(Primitives, OutlineFillAndTextureRules)
{
    const Coord2D a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10};
    // The letter in kind selects the expectations in the loop below, so a new row needs a letter
    // whose rules fit its primitive.
    struct Kind {
        const char* name;
        std::function<void(GlView&)> draw;
        char kind;  // 'O', 'A' (outline with alpha), 'F', 'T'
    };
    const Kind kinds[] = {
        {"drawRect", [](GlView& v) { v.drawRect(0, 0, 4, 2, 0.5f); }, 'O'},
        {"drawEllipse", [](GlView& v) { v.drawEllipse(0, 0, 4, 2); }, 'O'},
        {"drawLine", [](GlView& v) { v.drawLine(0, 0, 1, 1); }, 'A'},
        {"drawCircle", [](GlView& v) { v.drawCircle(0, 0, 3); }, 'A'},
        {"fillCircle", [](GlView& v) { v.fillCircle(0, 0, 3); }, 'F'},
        {"fillQuad", [&](GlView& v) { v.fillQuad(a, b, c, d); }, 'F'},
        {"fillRotatedRect", [](GlView& v) { v.fillRotatedRect(0, 0, 1, 4, 2, 0.2f); }, 'F'},
        {"drawTexturedQuad", [&](GlView& v) { v.drawTexturedQuad(a, b, c, d, 7, 0, 1); }, 'T'},
    };
    // Eight primitives with two widths and two transparencies make 32 drawings.
    for (const Kind& k : kinds) {
        for (float width : {0.0f, 1.5f}) {
            for (float t : {0.0f, 0.5f}) {
                SCOPED_TRACE(std::string(k.name) + " width " + std::to_string(width) + " t " + std::to_string(t));
                rec.clear();
                view.lineWidth = width;
                view.transparency = t;
                // Set again for every drawing, since a primitive may change the view's colour, as
                // fillRoundedRect does in a later test.
                view.colorR = 1;
                k.draw(view);
                const bool outline = k.kind == 'O' || k.kind == 'A';
                // An outline needs a width. A fill needs a width or a transparency: fillCircle at
                // width 0 draws with transparency 0.5 but not with 0. The textured quad draws in
                // all four cases.
                const bool drawn = k.kind == 'T' || (outline ? width != 0 : (width != 0 || t != 0));
                // Fatal, because the code below indexes the first primitive.
                ASSERT_EQ(!rec.primitives.empty(), drawn);
                if (!drawn)
                    continue;
                const RecordedPrimitive& p = rec.primitives[0];
                if (k.kind == 'T') {
                    EXPECT_FALSE(rec.called("glLineWidth"));
                    EXPECT_FALSE(p.alpha) << "the texture takes no transparency";
                    continue;
                }
                EXPECT_FLOAT_EQ(p.width, width);
                EXPECT_FLOAT_EQ(p.color[0], 1);
                // Kind 'O' stays opaque even at transparency 0.5, while 'A' takes the alpha
                // without blending being switched on.
                const bool alpha = t > 0 && (k.kind == 'A' || k.kind == 'F');
                EXPECT_EQ(p.alpha, alpha);
                if (alpha) {
                    EXPECT_FLOAT_EQ(p.color[3], 0.5f);
                }
                EXPECT_EQ(p.blend, k.kind == 'F' && t > 0) << "only fills blend";
                EXPECT_FALSE(rec.blend) << "blending is off again afterwards";
            }
        }
    }
}

TEST_F(Primitives, CircleMarksDrawTheirLinesWithoutAWidthTest)
{
    // A plain drawCircle draws nothing at this width, so the four vertices show that the mark
    // skips that test.
    view.lineWidth = 0;
    view.transparency = 0.5f;
    view.drawCircleX(0, 0, 10);
    ASSERT_EQ(only().mode, unsigned(GL_LINES));
    EXPECT_EQ(only().vertices.size(), 4u);
    // Exactly 7 for radius 10; the cosine of 45 degrees would give 7.07 and fail.
    EXPECT_FLOAT_EQ(only().vertices[0].x, -7);
    EXPECT_FALSE(rec.called("glLineWidth")) << "whatever width the GL last had";
}

TEST_F(Primitives, RectanglesTurnClockwiseAboutTheirCentre)
{
    view.drawRect(0, 0, 10, 4, 0.1f);
    ASSERT_EQ(only().vertices.size(), 4u);
    const RecordedVertex& rt = only().vertices[2];
    EXPECT_LT(rt.y, 2 * std::cos(0.1f) + 0.01f);
    // The corner (5, 2) turned clockwise by 0.1 has y = -5 * 0.0998 + 2 * 0.995 = 1.491 and x =
    // 5.17. Turned the other way it would rise to 2.49.
    EXPECT_LT(rt.y, 5 * -std::sin(0.1f) + 2 * std::cos(0.1f) + 1e-4f) << "the top right corner moves down";
    EXPECT_GT(rt.x, 5);
    rec.clear();
    view.fillRect(0, 0, 10, 4, 0, 1, 1);
    const auto rect = rec.callsOf("glRectf");
    ASSERT_EQ(rect.size(), 1u);
    // The last two arguments shift the rectangle by (-1, -1): -5 - 1, -2 - 1, 5 - 1 and 2 - 1.
    // Without an angle it goes out as a glRectf, which is looked up in the call list.
    EXPECT_EQ(rect[0].args, (std::vector<double>{-6, -3, 4, 1}));
    rec.clear();
    // The shifted corner (-6, -3) lands on (6, 3). A turn about (-1, -1) would put it on (4, 1).
    view.fillRect(0, 0, 10, 4, kPi, 1, 1);  // a half turn about (0, 0), not about (-1, -1)
    ASSERT_EQ(only().mode, unsigned(GL_QUADS));
    EXPECT_NEAR(only().vertices[0].x, 6, 1e-4);
    EXPECT_NEAR(only().vertices[0].y, 3, 1e-4);
    rec.clear();
    view.fillRotatedRect(3, 4, 7, 2, 2, 0);
    EXPECT_FLOAT_EQ(only().vertices[0].x, 2);
    EXPECT_FLOAT_EQ(only().vertices[0].y, 3);
    EXPECT_FLOAT_EQ(only().vertices[0].z, 7);
}

TEST_F(Primitives, GridPolygonAndRoundedRect)
{
    // The corners are given in descending order here and in ascending order below, and both must
    // yield the same lines. The far edge at 10 gets no line.
    view.drawGrid(10, 10, 0, 0, 100);
    const std::vector<RecordedVertex> grid = only().vertices;
    ASSERT_EQ(grid.size(), 8u) << "verticals at 0 and 5, horizontals at 0 and 5";
    EXPECT_FLOAT_EQ(grid[0].x, 0);
    EXPECT_FLOAT_EQ(grid[2].x, 5);
    rec.clear();
    view.drawGrid(0, 0, 10, 10, 100);
    ASSERT_EQ(only().vertices.size(), grid.size());
    for (size_t i = 0; i < grid.size(); ++i)
        EXPECT_FLOAT_EQ(only().vertices[i].x, grid[i].x);

    rec.clear();
    const Coord2D pts[3] = {{0, 0}, {4, 0}, {0, 3}};
    view.fillPolygon(3, pts, 2);
    // Each edge is a pair of points, and the last pair leads back to the first point, so three
    // points make six vertices.
    const float want[][2] = {{0, 0}, {4, 0}, {4, 0}, {0, 3}, {0, 3}, {0, 0}};
    ASSERT_EQ(only().vertices.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(only().vertices[size_t(i)].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(only().vertices[size_t(i)].y, want[i][1]) << i;
    }
    rec.clear();
    view.fillPolygon(2, pts, 0);
    EXPECT_TRUE(rec.primitives.empty());

    view.colorR = view.colorG = 1;
    view.fillRoundedRect(0, 100, 50, 40, 5);
    EXPECT_EQ(view.colorR, 0) << "the view stays black";
    EXPECT_EQ(view.colorG, 0);
    EXPECT_EQ(rec.count("glRectf"), 2);
    EXPECT_EQ(rec.primitives.back().color[0], 0) << "the outline is black";
}

TEST_F(Primitives, ConesTubesAndImages)
{
    // A sensor cone with a 100-unit base radius gets 3 slices, a 1000-unit one 10.
    const float aperture = 2 * std::atan(100.0f / (2 * 500));
    // The aperture is chosen so that 2 * 500 * tan(aperture / 2) comes to 100. In the recorded
    // glutWireCone call, argument 0 is the base radius, 2 the slices and 3 the stacks.
    view.drawWireConeAt(0, 0, 0, 0, 0, aperture, 500);
    auto cone = rec.callsOf("glutWireCone");
    ASSERT_EQ(cone.size(), 1u);
    EXPECT_NEAR(cone[0].args[0], 100, 1e-3);
    EXPECT_EQ(cone[0].args[2], 3);
    EXPECT_EQ(cone[0].args[3], 10);
    rec.clear();
    view.drawWireConeAt(0, 0, 0, 0, 0, 2 * std::atan(1000.0f / (2 * 500)), 500);
    EXPECT_EQ(rec.callsOf("glutWireCone")[0].args[2], 10);

    rec.clear();
    view.drawWireTube(Coord3D{1, 1, 1}, Coord3D{1, 1, 1}, 2, 2);
    EXPECT_FALSE(rec.called("gluCylinder")) << "coincident ends draw nothing";
    rec.clear();
    // gluCylinder builds along +z. The tube runs from the second point to the first, here upwards
    // over 9 - 1 = 8, so no rotation is needed.
    view.drawWireTube(Coord3D{1, 1, 9}, Coord3D{1, 1, 1}, 2, 3);
    ASSERT_EQ(rec.count("gluCylinder"), 1);
    EXPECT_EQ(rec.callsOf("gluCylinder")[0].args[3], 8);
    EXPECT_FALSE(rec.called("glRotated")) << "straight up needs no turn";
    rec.clear();
    view.drawWireTube(Coord3D{1, 1, 1}, Coord3D{1, 1, 9}, 2, 3);
    const auto turn = rec.callsOf("glRotated");
    ASSERT_EQ(turn.size(), 1u);
    // The cross product of two opposite directions is zero and yields no axis, so the x axis is
    // expected here.
    EXPECT_EQ(turn[0].args, (std::vector<double>{180, 1, 0, 0})) << "straight down: a half turn about x";

    rec.clear();
    view.drawImage(0, 0, 0, 0, 10, 10, 1, 0);
    EXPECT_TRUE(rec.calls.empty());
    // The image is centred on (10, 10) with size 5 by 3. Its left edge is 7.5 cut to 7, and the
    // right edge is 7 + 5 = 12. No clear is needed before this call, as the previous one recorded
    // nothing.
    view.drawImage(5, 10, 10, 3, 5, 3, 1, 0);
    ASSERT_EQ(only().vertices.size(), 4u);
    EXPECT_FLOAT_EQ(only().vertices[0].x, 7);  // 10 - 2.5 truncated toward zero
    EXPECT_FLOAT_EQ(only().vertices[0].y, 8);  // 10 - 1.5
    EXPECT_FLOAT_EQ(only().vertices[2].x, 12);
    EXPECT_FLOAT_EQ(only().vertices[2].z, 3);
}

TEST_F(Primitives, ArrowHeadsAndSectorVolumes)
{
    // The head is 4 long on a line from x 0 to 10, so its base is at 6 and reaches 2 to either
    // side.
    view.drawArrowHead(0, 0, 0, 10, 0, 0, 4, 0);
    ASSERT_EQ(only().vertices.size(), 3u);
    EXPECT_NEAR(only().vertices[0].x, 6, 1e-4);
    EXPECT_NEAR(only().vertices[0].y, 2, 1e-4);
    EXPECT_NEAR(only().vertices[1].y, -2, 1e-4);
    EXPECT_FLOAT_EQ(only().vertices[2].x, 10);
    rec.clear();
    view.drawArrowHead(0, 0, 0, 10, 0, 0, 4, 1);
    EXPECT_FLOAT_EQ(only().vertices[2].x, 5) << "the tip at the middle";
    rec.clear();
    // The ends differ in z alone, which leaves no direction in the x-y plane, and nothing is
    // drawn.
    view.drawArrowHead(3, 3, 0, 3, 3, 9, 4, 0);
    EXPECT_TRUE(rec.primitives.empty());

    rec.clear();
    view.fillSectorVolume(0, 0, 0, 0, 0, 1, 0.5f, 1000);
    const int v = sectorSteps(1000);
    // sectorSteps(1000) is 80, so 80 * 80 + 2 = 6402 glBegin calls are expected; the flat volume
    // below needs 2 * 81 + 1 = 163.
    EXPECT_EQ(rec.count("glBegin"), v * v + 2) << "one quad a cell, then two sets of rays";
    rec.clear();
    view.drawSectorVolume(0, 0, 0, 0, 0, 1, 0, 1000);
    EXPECT_EQ(rec.count("glBegin"), 2 * (v + 1) + 1) << "no elevation width: one set of rays";
}

TEST_F(Primitives, TessellatorFailureIsLogged)
{
    FILE* log = std::tmpfile();
    view.setHostData(0, 0, 0, 0, nullptr, nullptr, 0, log);
    rec.newTess = nullptr;
    // The third point makes the outline turn inwards, so the polygon is really concave.
    const Coord2D pts[4] = {{0, 0}, {4, 0}, {2, 1}, {2, 4}};
    view.fillConcavePolygon(4, pts, 0);
    EXPECT_FALSE(rec.called("gluTessVertex"));
    // Needed between writing and reading the same stream, and it brings the position back to the
    // message.
    std::rewind(log);
    char text[128] = {};
    std::fread(text, 1, sizeof text - 1, log);
    std::fclose(log);
    EXPECT_STREQ(text, "Error: cannot create OpenGL tessellator!\n");
    // Just a non-null handle with no tessellator behind it, so it must never be dereferenced.
    rec.newTess = reinterpret_cast<GLUtesselator*>(0x1000);
    view.fillConcavePolygon(4, pts, 0);
    EXPECT_EQ(rec.count("gluTessVertex"), 4);
}

}  // namespace
