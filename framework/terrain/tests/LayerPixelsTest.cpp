// What the chart, coastline and shape layers draw, read back from a GL window under Xvfb.
// A new terrain maps flat metres one to one onto pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "display/testing/GlContext.h"
#include "desktop/GlSurface.h"
#include "display/GlWindowView.h"
#include "terrain/ArcInfoLayer.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// Degrees per flat metre along the equator, one degree being about 111319.49 m. The same factor
// serves latitude and longitude because the flat plane scales both alike.
constexpr double kDegreesPerMetre = 360 / 40075016.6856;

// Gives a test a 640 by 480 window. A failed assertion in SetUp keeps the test body from running,
// so the bodies may draw without checking the surface again.
class LayerPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = startTestView(view, 640, 480);
        ASSERT_NE(surface, nullptr) << "no GL window on the X display";
    }
    GlSurface* surface = nullptr;
    GlWindowView view{"layer pixels"};
};

// A ring of pixel positions as chart points (latitude from y, longitude from x).
std::string ring(const std::vector<std::pair<double, double>>& pixels)
{
    // A ring starts with its point count on a line of its own, followed by one line for each
    // point.
    std::string text = std::to_string(pixels.size()) + "\n";
    char line[96];
    for (const auto& [x, y] : pixels) {
        // Six decimals of a degree are steps of about 0.11 m, so at one pixel per metre the
        // rounding moves a point by less than a tenth of a pixel.
        std::snprintf(line, sizeof line, "%f\t%f\t0\n", y * kDegreesPerMetre, x * kDegreesPerMetre);
        text += line;
    }
    return text;
}

// Runs counter-clockwise from the lower left corner, y counting upwards as in the GL window. The
// first point is not repeated at the end.
std::vector<std::pair<double, double>> square(double x, double y, double side)
{
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// The class code must be one of those chartOf numbers. The tests pair primitive 2 with lines, 3
// with areas and 4 with soundings.
std::string object(int classCode, int primitive, const std::string& ringText)
{
    return "1\t0\t0\t" + std::to_string(classCode) + "\t0\t0\t0\t0\n0\n" + std::to_string(primitive) + "\t1\n" +
           ringText;
}

// Classes 1 to 5 are areas of the acronyms below, 6 a line of size 4, 7 soundings.
std::string chartOf(const std::vector<std::string>& objects)
{
    // The 7 that closes this header is the number of classes. It has to agree with the acronym
    // list and the loop below, or the reader would take class lines for objects.
    std::string text = "115\t1\n0\t0\t0\t0\n1\t0\t1\t1\n1\n0\t0\t0\t0\t1\t0\t0\n0\t0\t0\t0\nchart\n7\n";
    const char* acronyms[] = {"SEAARE", "LAKARE", "BUAARE", "LNDARE", "DEPARE", "COALNE", "SOUNDG"};
    // Class codes start at 1 while the list starts at 0, so COALNE at index 5 becomes class 6. It
    // is the one that gets size 4 instead of 3.
    for (int i = 0; i < 7; ++i)
        text += std::to_string(i + 1) + "\t0\t" + (i == 5 ? "4" : "3") + "\t0\t0\n0\t0\t0\n" + acronyms[i] + "\n***\n";
    text += std::to_string(objects.size()) + "\n";
    for (const std::string& o : objects)
        text += o;
    return text;
}

// One step of tolerance in each channel absorbs rounding when a colour passes through the frame
// buffer.
bool near(const Rgb& p, int r, int g, int b)
{
    return std::abs(p.r - r) <= 1 && std::abs(p.g - g) <= 1 && std::abs(p.b - b) <= 1;
}

bool white(const Rgb& p) { return p.r == 255 && p.g == 255 && p.b == 255; }

// Pixels along a row (or column) that are not white.
int inkAlong(int x0, int y0, int dx, int dy, int n)
{
    int ink = 0;
    for (int i = 0; i < n; ++i)
        ink += white(pixelAt(x0 + i * dx, y0 + i * dy)) ? 0 : 1;
    return ink;
}

}  // namespace

TEST_F(LayerPixels, AreasTakeTheColourOfTheirClassAndOthersAreNotDrawn)
{
    TerrainRep t;
    std::vector<std::string> objects;
    // The five squares start at x 20, 140, 260, 380 and 500 and are 80 wide, so their centres,
    // sampled below, are at 60, 180, 300, 420 and 540.
    for (int i = 0; i < 5; ++i)
        objects.push_back(object(i + 1, 3, ring(square(20 + 120 * i, 20, 80))));
    ASSERT_EQ(giveChart(t.navChart, chartOf(objects)), 1);
    t.navChart.setTerrain(&t);
    t.navChart.draw(view);
    EXPECT_TRUE(near(pixelAt(60, 60), 129, 195, 226)) << "sea";
    EXPECT_TRUE(near(pixelAt(180, 60), 129, 195, 226)) << "lake, in the sea colour";
    EXPECT_TRUE(near(pixelAt(300, 60), 182, 157, 64)) << "built-up";
    EXPECT_TRUE(near(pixelAt(420, 60), 204, 197, 123)) << "land";
    EXPECT_TRUE(white(pixelAt(540, 60))) << "another acronym";
    // Outlined, the interior stays white and the edge is drawn.
    glClear(GL_COLOR_BUFFER_BIT);
    // The window was cleared first, since the filled areas of the first drawing would otherwise
    // still cover the interior.
    t.navChart.setFilledAreas(0);
    t.navChart.draw(view);
    EXPECT_TRUE(white(pixelAt(60, 60)));
    // The column at x 60 runs from y 10 to 29 and so crosses the edge at 20 without reaching the
    // upper one at 100.
    EXPECT_GT(inkAlong(60, 10, 0, 1, 20), 0) << "the lower edge at y 20";
}

TEST_F(LayerPixels, StippledLinesShowGapsAndPlainOnesDrawAtHalfWidth)
{
    TerrainRep t;
    ASSERT_EQ(giveChart(t.navChart, chartOf({object(6, 2, ring({{20, 200}, {620, 200}}))})), 1);
    t.navChart.setTerrain(&t);
    t.navChart.draw(view);
    // Alternate pixels would give 32 of 64. The limits of 16 and 48 leave room for rasterising
    // differences but still rule out a solid line and an empty one.
    const int stippled = inkAlong(100, 200, 1, 0, 64);
    EXPECT_GT(stippled, 16);
    EXPECT_LT(stippled, 48) << "the 0xAAAA pattern leaves every other pixel";
    // Across the line where the pattern is on.
    int thick = 0;
    // A column may fall into a gap of the pattern, so the widest of four neighbouring columns is
    // taken as the line's thickness.
    for (int x = 300; x < 304; ++x)
        thick = std::max(thick, inkAlong(x, 190, 0, 1, 20));
    EXPECT_EQ(thick, 4);
    glClear(GL_COLOR_BUFFER_BIT);
    t.navChart.setStippleLines(0);
    t.navChart.draw(view);
    // The same row now has ink in each of its 64 pixels.
    EXPECT_EQ(inkAlong(100, 200, 1, 0, 64), 64) << "no gaps";
    // The plain line is 2 pixels thick against 4 for the stippled one.
    EXPECT_EQ(inkAlong(300, 190, 0, 1, 20) * 2, thick) << "half the width";
}

TEST_F(LayerPixels, ACoastlineDrawnWithAStepReachesItsLastPoint)
{
    TerrainRep t;
    auto line = std::make_unique<CoastLine>();
    line->coordType = 0;
    line->lineWidth = 3;
    // Red sits in the low byte of a colour value, so 0x0000FF reads back as 255, 0, 0.
    line->setColour(0x0000FF);
    // The last point turns off the straight run on purpose. With a step of 3 the drawing goes from
    // point 0 to point 3, and point 4 at (250, 400) is reached only if a closing segment is added.
    line->points = {{100, 300, 0, 0}, {150, 300, 0, 0}, {200, 300, 0, 0}, {250, 300, 0, 0}, {250, 400, 0, 0}};
    // The points were assigned directly, so the bounds have to be worked out before the line is
    // handed over.
    line->boundsFromPoints();
    t.coast.lines.push_back(std::move(line));
    t.coast.setTerrain(&t);
    t.coast.step = 3;
    t.coast.draw(view);
    EXPECT_TRUE(near(pixelAt(175, 300), 255, 0, 0)) << "the step segment 0 to 3";
    EXPECT_TRUE(near(pixelAt(250, 350), 255, 0, 0)) << "the closing segment to the last point";
}

TEST_F(LayerPixels, TheDecimatedOutlineIsBlueAtWidthTwo)
{
    TerrainRep t;
    ArcInfoLayer& layer = t.arcInfo;
    auto set = std::make_unique<ShapeSet>(0, &layer);
    auto e = std::make_unique<ShapeElement>();
    e->type = 3;
    for (double x : {100.0, 300.0, 500.0}) {
        ShapeVertex v;
        v.coord = WCoord(x, 400, 0, 0);
        e->geometry.vertices.push_back(v);
    }
    // Marks the first vertex as the beginning of a part; the other two continue it.
    e->geometry.vertices[0].partStart = 1;
    set->elements.push_back(std::move(e));
    // The vertices were put in by hand, so the upper bound is given by hand too, at the largest x
    // and y among them.
    set->boundsMax = WCoord(500, 400, 0, 0);
    set->finish();
    layer.sets.push_back(std::move(set));
    layer.setTerrain(&t);
    layer.update(1, 1116);
    // Calls the element's own decimated drawing, so the result does not depend on which form the
    // layer would choose.
    layer.sets[0]->elements[0]->drawDecimated(*layer.sets[0], view);
    // A line two pixels wide at y 400 covers that row and a neighbour, and which neighbour is up
    // to the rasteriser. The exact thickness is settled by the count that follows.
    EXPECT_TRUE(near(pixelAt(200, 400), 0, 0, 255) || near(pixelAt(200, 399), 0, 0, 255));
    EXPECT_EQ(inkAlong(200, 390, 0, 1, 20), 2);
    // The view remembers its line width, so a drawing that left it at 2 would thicken whatever is
    // drawn next.
    EXPECT_EQ(view.lineWidth, 1) << "back to 1";
}

// Needs no window: picking works on coordinates, and a new terrain maps a metre to a pixel.
TEST(NavChartPick, NinePixelsFromALineSelectsTenDoNotAndSoundingsNever)
{
    TerrainRep t;
    // The line is an L along y 100 and then x 300. The sounding at (200, 200) is 100 pixels from
    // both arms, so a hit there could come only from the sounding itself.
    ASSERT_EQ(giveChart(t.navChart, chartOf({object(6, 2, ring({{100, 100}, {300, 100}, {300, 300}})),
                                             object(7, 4, ring({{200, 200}, {150, 150}}))})),
              1);
    t.navChart.setTerrain(&t);
    NavChartLayer& layer = t.navChart;
    layer.pickable = 1;
    EXPECT_EQ(layer.pick(200, 109), 1);
    EXPECT_EQ(layer.charts[0]->objects[0]->selected, 1);
    // At 10.5 pixels the pick misses, and the miss also clears the selection left by the hit
    // before it.
    EXPECT_EQ(layer.pick(200, 110.5f), 0);
    EXPECT_EQ(layer.charts[0]->objects[0]->selected, 0);
    EXPECT_EQ(layer.pick(200, 200), 0) << "on a sounding, far from the line";
    EXPECT_EQ(layer.charts[0]->objects[1]->selected, 0);
    // One pixel from the line would be a hit, so the 0 comes from the layer not being pickable.
    layer.pickable = 0;
    EXPECT_EQ(layer.pick(200, 101), 0);
}
