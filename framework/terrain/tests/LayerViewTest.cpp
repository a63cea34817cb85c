// The image and vector layers drawn into a real GL view under Xvfb, held against GDAL's
// placement and colours of a georeferenced raster and against librsvg's rendering of an
// SVG drawing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "display/testing/GlContext.h"
#include "TerrainTestSupport.h"
#include "desktop/GlSurface.h"
#include "display/GlWindowView.h"
#include "os/tests/TestFiles.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

constexpr int kW = 640, kH = 480;
// Metres of the flat plane per degree, about 111319.49, used for longitude and latitude alike.
constexpr double kMetresPerDegree = 40075016.6856 / 360;

// Joins a view, a terrain attached to it and a scratch folder. Zoom and scale start at 1, so a
// metre is a pixel until a test calls place.
class LayerView : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = startTestView(view, kW, kH);
        ASSERT_NE(surface, nullptr) << "no GL window on the X display";
        terrain.attachView(&view);
        terrain.zoom = 1;
        terrain.scale = 1;
    }
    // World point (x, y) at screen (sx, sy), f pixels per metre.
    void place(double x, double y, float f, float sx, float sy)
    {
        // With scale left at 1 the zoom alone is the number of pixels per metre. The centre is the
        // world point that appears at the two offsets.
        terrain.zoom = f;
        terrain.centre = WCoord(x, y, 0, 0);
        terrain.offsetX = sx;
        terrain.offsetY = sy;
    }
    GlSurface* surface = nullptr;
    // Declared before the terrain because members are destroyed in reverse order: the terrain,
    // which was given the view's address, goes first.
    GlWindowView view{"layers"};
    TerrainRep terrain;
    orvtest::TempDir dir;
};

TEST_F(LayerView, AnAddedImageSpansItsPixelSize)
{
    peer("convert -size 64x32 xc:red '" + (dir / "red.png") + "'");
    // The position is the south-west corner. The picture of 64 by 32 pixels reaches 64 metres east
    // and 32 north of it, to (164, 232).
    MapImage* image = terrain.map.addImage((dir / "red.png").c_str(), WCoord(100, 200, 0, 0));
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->texture.texture, 0u);
    EXPECT_EQ(terrain.map.textureFlag, 0);
    // The rows follow the corner order south-west, north-west, north-east, south-east.
    const double want[4][2] = {{100, 200}, {100, 232}, {164, 232}, {164, 200}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(image->corners[k].x, want[k][0]) << k;
        EXPECT_DOUBLE_EQ(image->corners[k].y, want[k][1]) << k;
    }
}

TEST_F(LayerView, GeoreferencedImagesLieWhereGdalPutsThem)
{
    // Four quadrants: red north-west, green north-east, blue south-west, yellow south-east.
    peer("convert -size 40x20 xc:white -fill red -draw 'rectangle 0,0 19,9' -fill lime -draw 'rectangle 20,0 39,9' "
         "-fill blue -draw 'rectangle 0,10 19,19' -fill yellow -draw 'rectangle 20,10 39,19' 'PNG24:" +
         (dir / "quad.png") + "'");
    const std::string placed = dir / "placed.png";
    // The four numbers are the upper left and lower right corners as longitude and latitude: 10 to
    // 14 east and 48 to 50 north. The quadrants therefore meet at 12 east, 49 north.
    peer("gdal_translate -q -of PNG -a_srs EPSG:4326 -a_ullr 10 50 14 48 -co WORLDFILE=YES '" + (dir / "quad.png") +
         "' '" + placed + "'");
    ASSERT_TRUE(std::filesystem::exists(dir / "placed.wld"));
    // jq lists the corners in the order in which an image stores them, so they can be written to
    // the set unchanged.
    std::istringstream corners(peer("gdalinfo -json '" + placed +
                                    "' | jq -r '.cornerCoordinates | .lowerLeft, .upperLeft, .upperRight, "
                                    ".lowerRight | @tsv'"));
    WCoord flat[4];
    for (WCoord& c : flat) {
        double lon = 0, lat = 0;
        ASSERT_TRUE(corners >> lon >> lat);
        // GDAL gives longitude first, which is x on the flat plane; latitude becomes y.
        c = WCoord(lon * kMetresPerDegree, lat * kMetresPerDegree, 0, 0);
    }
    std::string set = "106\nQuadrants\n1\t1\t0\t200\t45\t1.000000\n";
    // The two coordinates of the header stay at their defaults. The bounds checked after loading
    // are nevertheless those of the image, so they are derived from its corners and not taken from
    // the file.
    set += writeToString([](FILE* f) {
        WCoord().write(f);
        WCoord().write(f);
    });
    set += "1\nplaced\n" + placed + "\n0\t0\nQuadrants\n";
    set += writeToString([&](FILE* f) {
        for (const WCoord& c : flat)
            c.write(f);
    });
    orvtest::writeFile(dir / "quad.map", set);

    ASSERT_EQ(terrain.map.loadMap((dir / "quad.map").c_str()), 1);
    // Corner 0 is the south-west one and corner 2 the north-east one, which for an upright image
    // are the lower and upper bounds.
    EXPECT_NEAR(terrain.map.minBound.x, flat[0].x, 1e-3);
    EXPECT_NEAR(terrain.map.minBound.y, flat[0].y, 1e-3);
    EXPECT_NEAR(terrain.map.maxBound.x, flat[2].x, 1e-3);
    EXPECT_NEAR(terrain.map.maxBound.y, flat[2].y, 1e-3);

    // The image 400 pixels wide about the middle of the window.
    place((flat[0].x + flat[2].x) / 2, (flat[0].y + flat[2].y) / 2, static_cast<float>(400 / (flat[2].x - flat[0].x)),
          kW / 2.0f, kH / 2.0f);
    terrain.map.update(1.0f, kLayerUpdate);
    // The header sets a size limit of 200 pixels. The image is 400 by 200 on screen, a diagonal of
    // about 447, so it must not be culled.
    ASSERT_EQ(terrain.map.images.items[0]->culled, 0);
    terrain.map.drawImages(view);
    // At 100 pixels per degree the first four points lie well inside the four quadrants. The last
    // two are nearer the middle, in the red and the yellow one, so a swapped or flipped corner
    // would show as a wrong colour.
    const double points[6][2] = {{10.5, 49.5}, {13.5, 49.5}, {10.5, 48.5}, {13.5, 48.5}, {11.2, 49.2}, {12.9, 48.3}};
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p[0]) + " " + std::to_string(p[1]));
        // Prints one value per band, which is why red, green and blue can be read one after the
        // other.
        std::istringstream values(peer("gdallocationinfo -valonly -wgs84 '" + placed + "' " + std::to_string(p[0]) +
                                       " " + std::to_string(p[1])));
        int r = -1, g = -1, b = -1;
        ASSERT_TRUE(values >> r >> g >> b);
        const Coord2D s = terrain.toScreen(p[0] * kMetresPerDegree, p[1] * kMetresPerDegree);
        const Rgb got = pixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_NEAR(got.r, r, 2);
        EXPECT_NEAR(got.g, g, 2);
        EXPECT_NEAR(got.b, b, 2);
    }
}

TEST_F(LayerView, OutlinesTakeTheViewsColoursAtWidthOne)
{
    MapLayer& map = terrain.map;
    for (int i = 0; i < 3; ++i) {
        auto* image = new MapImage(&map);
        // The rectangles are 100 wide with their left edges at x 100, 250 and 400, and the row at
        // y 200 read below cuts through their sides.
        image->setRect(100 + 150 * i, 100, 200 + 150 * i, 300);
        map.images.add(image);
    }
    map.images.items[1]->selected = 1;
    map.images.items[2]->hidden = 1;
    // The outlines are drawn from the projected corners, so the update has to come before the
    // drawing.
    map.update(1.0f, kLayerUpdate);
    view.outlineColor = 0x00FF00;
    // The low byte is red, so this value is expected back as 255, 0, 0.
    view.selectedOutlineColor = 0x0000FF;
    map.drawOutlines(view);
    // Drawing leaves the view it was given in the layer.
    EXPECT_EQ(map.view, &view);
    const std::vector<std::uint8_t> row = readPixels(0, 200, kW, 1);
    auto at = [&](int x) { return std::array<int, 3>{row[3 * x], row[3 * x + 1], row[3 * x + 2]}; };
    // An edge at a whole coordinate may be rasterised on either side of it, so the neighbouring
    // pixels are searched as well. White means that no edge was found.
    auto edgeColour = [&](int x) {
        for (int dx = -1; dx <= 1; ++dx)
            if (at(x + dx) != std::array<int, 3>{255, 255, 255})
                return at(x + dx);
        return std::array<int, 3>{255, 255, 255};
    };
    EXPECT_EQ(edgeColour(100), (std::array<int, 3>{0, 255, 0})) << "normal outline";
    EXPECT_EQ(edgeColour(250), (std::array<int, 3>{255, 0, 0})) << "selected outline";
    EXPECT_EQ(edgeColour(400), (std::array<int, 3>{255, 255, 255})) << "hidden and not selected: none";
    int coloured = 0;
    // The range takes in the left edge of the first image and no other line, so the count is the
    // width of that edge.
    for (int x = 90; x < 110; ++x)
        coloured += at(x) != std::array<int, 3>{255, 255, 255};
    EXPECT_EQ(coloured, 1) << "one pixel wide";
}

// The class of a pixel: 0 background (white), 1 fill (blue), 2 stroke (red), -1 a blend.
int classOf(int r, int g, int b)
{
    // The three channel differences are added up. A slightly tinted red such as 255, 40, 0 differs
    // by 40 and still counts as stroke, while an even blend of red and white differs by about 255
    // from either and gives -1.
    auto near = [&](int R, int G, int B) { return std::abs(r - R) + std::abs(g - G) + std::abs(b - B) < 60; };
    if (near(255, 255, 255))
        return 0;
    if (near(0, 0, 255))
        return 1;
    if (near(255, 0, 0))
        return 2;
    return -1;
}

TEST_F(LayerView, VectorTilesDrawAsLibrsvgRendersTheirDrawing)
{
    const std::string svg = fixturePath("shapes.svg");
    // Checks that the drawing is well-formed XML before two different programs read it.
    peer("xmllint --noout '" + svg + "'");
    const std::string vgm = dir / "shapes.vgm";
    peer(std::string(ORV_PYTHON) + " '" + fixturePath("svg2vgm.py") + "' '" + svg + "' '" + vgm + "'");

    SvgLayer& layer = terrain.svg;
    ASSERT_EQ(layer.loadVgm(vgm.c_str()), 1);
    ASSERT_EQ(layer.tiles.count, 1);
    EXPECT_EQ(layer.tiles.items[0]->totalCount(), 6);
    // Saved and read again, the tiles are equal.
    ASSERT_EQ(layer.saveVgm((dir / "again.vgm").c_str()), 1);
    SvgLayer again;
    ASSERT_EQ(again.loadVgm((dir / "again.vgm").c_str()), 1);
    // Compares tiles by the text they write, which covers whatever a tile stores without naming
    // its fields.
    auto text = [](const SvgLayer& l) {
        return writeToString([&](FILE* f) {
            for (int i = 0; i < l.tiles.count; ++i)
                l.tiles.items[i]->write(f);
        });
    };
    EXPECT_EQ(text(again), text(layer));

    peer("rsvg-convert -w 640 -h 480 -b white '" + svg + "' -o '" + (dir / "ref.png") + "'");
    // Raw output has no header, just three bytes per pixel from the top row down. That makes 640 *
    // 480 * 3 = 921600 bytes, which the size check confirms before the data is indexed.
    peer("convert '" + (dir / "ref.png") + "' -depth 8 'rgb:" + (dir / "ref.rgb") + "'");
    const std::string ref = orvtest::readFile(dir / "ref.rgb");
    ASSERT_EQ(ref.size(), std::size_t(kW) * kH * 3);
    auto refClass = [&](int x, int row) {  // row from the top
        const auto* p = reinterpret_cast<const unsigned char*>(ref.data()) + 3 * (std::size_t(row) * kW + x);
        return classOf(p[0], p[1], p[2]);
    };

    // World units are pixels: the tile fills the window.
    layer.update(1.0f, kLayerUpdate);
    layer.draw(view);
    const std::vector<std::uint8_t> drawn = readPixels(0, 0, kW, kH);

    // Ten pixels of each class whose neighbourhood librsvg paints in that class alone.
    std::vector<std::array<int, 3>> samples[3];
    // The margin of 8 keeps the neighbourhood of 4 pixels each way inside the picture. The step of
    // 7 spreads the candidates over the whole of it.
    for (int row = 8; row < kH - 8; row += 7)
        for (int x = 8; x < kW - 8; x += 7) {
            const int c = refClass(x, row);
            // A blend has class -1 and is ruled out here, which also keeps the index into samples
            // valid.
            bool uniform = c >= 0;
            // Edges are antialiased differently by the two renderers, so a pixel counts only if
            // the 9 by 9 block around it has a single class.
            for (int dy = -4; dy <= 4 && uniform; ++dy)
                for (int dx = -4; dx <= 4 && uniform; ++dx)
                    uniform = refClass(x + dx, row + dy) == c;
            if (uniform)
                samples[c].push_back({x, row, c});
        }
    int compared = 0;
    for (const auto& list : samples) {
        // At least ten entries are needed for the ten picks below to be different ones.
        ASSERT_GE(list.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            // Spreads the picks evenly through the list: with 57 entries they are 0, 5, 11 and so
            // on up to 51.
            const auto& s = list[list.size() * i / 10];
            // The reference counts rows from the top and GL from the bottom, so row 8 is GL row
            // 471.
            const int glRow = kH - 1 - s[1];
            const std::uint8_t* p = &drawn[3 * (std::size_t(glRow) * kW + s[0])];
            EXPECT_EQ(classOf(p[0], p[1], p[2]), s[2]) << "at " << s[0] << ", " << s[1];
            ++compared;
        }
    }
    EXPECT_EQ(compared, 30);
}

}  // namespace
