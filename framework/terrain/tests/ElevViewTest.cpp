// The elevation layer and its point sets in a real GL view under Xvfb: sample points
// drawn in their palette colours, a grid's bitmap tile loaded as a texture and let go
// with the grid's data, and the perspective view's reduced rasters.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <filesystem>
#include <string>

#include "display/testing/GlContext.h"
#include "TerrainTestSupport.h"
#include "desktop/GlSurface.h"
#include "display/GlWindowView.h"
#include "terrain/ElevPointSet.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// The view is in pixels, and the tests place their ground inside it because one world unit falls
// on one pixel here: a sample at (300, 200) is expected at screen (300, 200).
constexpr int kW = 640, kH = 480;

class ElevView : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = startTestView(view, kW, kH);
        // A fatal failure here skips the test body, but TearDown still runs, so detaching must
        // also work on a terrain that was never attached.
        ASSERT_NE(surface, nullptr) << "no GL window on the X display";
        terrain.attachView(&view);
    }
    void TearDown() override { terrain.attachView(nullptr); }

    // Compares exactly, without tolerance, so expected colours must include the rounding of the
    // drawing code. The checks are not fatal, and a wrong pixel reports all its channels.
    static void expectPixel(int x, int y, Rgb expected)
    {
        const Rgb got = pixelAt(x, y);
        EXPECT_EQ(got.r, expected.r) << x << ", " << y;
        EXPECT_EQ(got.g, expected.g) << x << ", " << y;
        EXPECT_EQ(got.b, expected.b) << x << ", " << y;
    }

    GlSurface* surface = nullptr;
    GlWindowView view{"elevation"};
    // Declared after the view and therefore destroyed before it, so the terrain never outlives the
    // view it was attached to.
    TerrainRep terrain;
    TempDir dir;
};

}  // namespace

TEST_F(ElevView, SamplesAreDrawnAsPointsOfTheirPaletteColour)
{
    HgtGridSet set;
    set.palette.clear();
    // Two stops, red at height 0 and blue at 100, make the expected colours easy to work out.
    for (const ElevSample& stop :
         {ElevSample{255, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ElevSample{0, 0, 255, 0, 0, 0, 100, 0, 0, 0}})
        ASSERT_EQ(set.palette.add(new ElevSample(stop)), 1);
    set.addGrid();
    set.palette.items[0]->height = 0;  // the spread over no sample moved them
    set.palette.items[1]->height = 100;
    HgtGrid& grid = *set.members.items[0];
    ASSERT_EQ(grid.samples.alloc(1, 3), 1);
    // The fifth to seventh values are x, y and height. The samples' own colour is black, so red or
    // blue on the screen must come from the palette.
    grid.samples.table[0][0] = ElevSample{0, 0, 0, 0, 100, 100, 0, 0, 0, 0};
    grid.samples.table[0][1] = ElevSample{0, 0, 0, 0, 300, 200, 100, 0, 0, 0};
    grid.samples.table[0][2] = ElevSample{0, 0, 0, 0, 500, 400, 50, 0, 0, 0};
    // Attaching works out the screen positions and the height range, so the samples have to be in
    // the table by now.
    set.attach(&terrain);
    EXPECT_FLOAT_EQ(grid.samples.table[0][1].screenX, 300);
    EXPECT_FLOAT_EQ(grid.samples.table[0][1].screenY, 200);
    EXPECT_FLOAT_EQ(grid.samples.table[0][1].screenZ, 100);
    EXPECT_EQ(grid.minHeight, 0);
    EXPECT_EQ(grid.maxHeight, 100);

    set.draw(2);
    expectPixel(100, 100, {255, 0, 0});
    expectPixel(102, 102, {255, 0, 0});  // 6 pixels across
    expectPixel(300, 200, {0, 0, 255});
    // Height 50 is half of the way from 0 to 100: 255 / 2 is 127.5, cut to 127 in both red and
    // blue.
    expectPixel(500, 400, {127, 0, 127});  // half-way between the stops
    expectPixel(200, 150, {255, 255, 255});
    EXPECT_EQ(view.pointSize, 1.0f) << "the view's point size is put back";
}

TEST_F(ElevView, AGridTileLoadsAsATextureAndGoesWithTheGridsData)
{
    // The tile is looked up from this path and the grid's name: alps.elev and cell lead to
    // alps/cell.bmp beside it. The elevation file itself is never created.
    std::snprintf(terrain.elev.filePath, sizeof terrain.elev.filePath, "%s", (dir.path / "alps.elev").string().c_str());
    std::filesystem::create_directories(dir.path / "alps");
    peer("convert -size 4x2 xc:'rgb(10,200,30)' BMP3:'" + (dir.path / "alps" / "cell.bmp").string() + "'");
    giveElevGround(terrain.elev, WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0), 5);
    ElevGrid& grid = *terrain.elev.grids.items[0];
    grid.setName("cell");
    grid.loadTile(&view);
    ASSERT_NE(grid.texture, 0u);
    EXPECT_EQ(grid.tileWidth, 4);
    EXPECT_EQ(grid.tileHeight, 2);
    // Kept in a local because releasing the data resets the grid's field to 0, while the GL name
    // is still needed to ask whether the texture exists.
    const unsigned texture = grid.texture;
    grid.loadTile(&view);
    EXPECT_EQ(grid.texture, texture) << "a loaded tile is kept";

    view.drawTexturedRectXY(Coord2D{50, 50}, Coord2D{150, 150}, texture, 0, 0);
    expectPixel(100, 100, {10, 200, 30});

    grid.releaseData();
    EXPECT_EQ(grid.texture, 0u);
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);

    // A missing tile leaves no texture.
    grid.setName("absent");
    // Keeps what the loader prints for the missing file out of the test output.
    testing::internal::CaptureStdout();
    grid.loadTile(&view);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(grid.texture, 0u);
    grid.loadTile(nullptr);
    EXPECT_EQ(grid.texture, 0u);
}

TEST_F(ElevView, ThePerspectiveViewKeepsAReducedRasterPerGrid)
{
    ElevLayer& elev = terrain.elev;
    giveElevGround(elev, WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0), 0, 1);
    ElevGrid& grid = *elev.grids.items[0];
    // Only every fourth row is 150, the others are 3000. With every second cell taken, reduced row
    // 2 is cell row 4 and visible, while reduced row 1 is cell row 2 and has the hidden height.
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            grid.cells.table[i][j].height = static_cast<std::int16_t>(i % 4 ? 3000 : 150);
    // Cell (4, 6) becomes reduced pixel (2, 3). Zero shade turns its colour black but leaves its
    // height at 150.
    grid.cells.table[4][6].shade = 0;
    elev.hideHeight = 1;
    elev.hiddenHeight = 3000;
    // Mode 1 is the perspective view and 0 the map view; the update below builds a different
    // raster for each.
    view.mode = 1;
    elev.update(1, kLayerUpdate);
    ASSERT_EQ(grid.reducedRaster.rows, 50) << "every second cell each way";
    ASSERT_EQ(grid.reducedRaster.columns, 50);
    const ElevPixel* const* r = grid.reducedRaster.table;
    EXPECT_EQ((std::array<int, 5>{r[2][2].red, r[2][2].green, r[2][2].blue, r[2][2].skip, r[2][2].height}),
              (std::array<int, 5>{0, 255, 158, 0, 150}))
        << "cell (4, 4)";
    EXPECT_EQ((std::array<int, 5>{r[2][3].red, r[2][3].green, r[2][3].blue, r[2][3].skip, r[2][3].height}),
              (std::array<int, 5>{0, 0, 0, 0, 150}))
        << "cell (4, 6), shaded black";
    EXPECT_EQ(r[1][2].skip, 1) << "cell (2, 4) has the hidden height";
    EXPECT_EQ(r[1][2].height, 0);
    EXPECT_EQ(elev.raster.rows, 100);
    EXPECT_EQ(elev.raster.table[10][10].height, 0) << "the screen raster is not rebuilt in perspective";

    // Built once and kept.
    grid.reducedRaster.table[0][0].height = 77;
    elev.update(1, kLayerUpdate);
    EXPECT_EQ(grid.reducedRaster.table[0][0].height, 77);
    view.mode = 0;
    elev.update(1, kLayerUpdate);
    EXPECT_EQ(elev.raster.table[9][10].height, 150) << "the screen raster again in the map view";
}
