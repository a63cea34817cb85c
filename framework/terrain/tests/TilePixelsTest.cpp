// Served tiles drawn into a GL window under Xvfb: each point of the map shows the colour
// of the tile whose quadkey holds it, and a tile the server lacks shows the floor image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display/testing/GlContext.h"
#include "TerrainTestSupport.h"
#include "TileTestSupport.h"
#include "display/GlWindowView.h"
#include "net/NetNamespace.h"
#include "terrain/TerrainRep.h"
#include "terrain/TileTree.h"

using namespace tiletest;

namespace {

// Draws four neighbouring tiles from a local server into a window and reads single pixels back.
// The fixture opens the window, enters the private network and centres the view near the corner
// where the four tiles meet. Each test then starts its server, waits until it is ready and calls
// drawAndCheck, which enables, updates and draws the layer in that order. The expected colours
// come from the quadkey computed for each point, not from the node that was drawn there.
constexpr int kW = 640, kH = 480;
constexpr int kLevel = 10;
constexpr double kTileWidth = 40075016.6856 / 1024;  // flat metres at level 10

// Indexed by the last quadkey digit, so the order must match what the server paints for digits 0
// to 3.
const Rgb kColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
const Rgb kFloor = {255, 0, 255};

// The five test colours differ by 255 in at least one channel, so a slack of 2 cannot confuse
// them.
bool near(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Used in failure messages and also as the colour arguments of the script that paints the floor
// image.
std::string text(const Rgb& c) { return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b); }

class TilePixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window first: the X connection is made before the network is private.
        ASSERT_NE(startTestView(view, kW, kH), nullptr) << "no GL window on the X display";
        const std::string err = NetNamespace::enterPrivate();
        ASSERT_TRUE(err.empty()) << "no private network namespace: " << err;
        // Must exist before floorPath is used below, since the cache lies under its folder. Its
        // destructor also resets the server settings changed two lines further on.
        install = std::make_unique<InstallDir>();
        terrain.attachView(&view);
        TileHttp::settings().host = "127.0.0.1";
        // The corner shared by tiles (600..601, 400..401): four siblings, digits 0 to 3.
        double lat = 0, lon = 0;
        // This pixel is the top left of tile (601, 401). As 600 and 400 are both even, the four
        // tiles around it share one parent.
        TileMath::pixelToLatLong(601 * 256, 401 * 256, kLevel, lat, lon);
        corner = WCoord(lat, lon, 0, 2);
        corner.geoToFlat();
        // The view is 0.8 of a tile wide and 0.6 high, so around the corner it overlaps all four
        // tiles and reaches no others.
        const double width = 0.8 * kTileWidth, height = width * kH / kW;
        // 100 m is about 2 pixels here, which keeps the corner off the exact centre of the window.
        terrain.centre = WCoord(corner.x + 100, corner.y + 100, 0, 0);
        terrain.width = static_cast<float>(width);
        terrain.height = static_cast<float>(height);
        terrain.minCorner = WCoord(terrain.centre.x - width / 2, terrain.centre.y - height / 2, 0, 0);
        terrain.maxCorner = WCoord(terrain.centre.x + width / 2, terrain.centre.y + height / 2, 0, 0);
        terrain.zoom = static_cast<float>(kW / width);
        terrain.offsetX = kW / 2;
        terrain.offsetY = kH / 2;
        // A tile covers roughly 800 by 645 pixels, a diagonal near 1030. Below 1500 nothing is
        // split, and the drawn tiles stay at level 10.
        terrain.tiles.pixelThreshold = 1500;
        std::filesystem::create_directories(std::filesystem::path(terrain.tiles.floorPath()).parent_path());
        terraintest::peer(std::string(ORV_PYTHON) + " " + peerScript() + " --png '" + terrain.tiles.floorPath() + "' " +
                          text(kFloor));
    }
    // Frees the tiles while the window that holds their textures is still alive.
    void TearDown() override { terrain.tiles.clear(); }

    // Two points inside each of the four tiles, and the colour each must show.
    struct Probe {
        WCoord point;
        Rgb colour;
    };
    std::vector<Probe> probes(const std::string& missing) const
    {
        std::vector<Probe> out;
        // Flat y is linear in latitude, so a tile is lower than it is wide by the cosine of its
        // latitude, about 0.81 here.
        const double tileHeight = kTileWidth * std::cos(corner.convertedTo(2).x * M_PI / 180);
        // The signs choose the tile around the corner. The farthest probe, 0.3 across, stays
        // within the 0.4 of a tile visible on each side.
        for (auto [sx, sy] : {std::pair{-1, 1}, {1, 1}, {-1, -1}, {1, -1}})
            for (auto [fx, fy] : {std::pair{0.05, 0.05}, {0.3, 0.25}}) {
                const WCoord p(corner.x + sx * fx * kTileWidth, corner.y + sy * fy * tileHeight, 0, 0);
                const WCoord g = p.convertedTo(2);
                int px = 0, py = 0;
                TileMath::latLongToPixel(g.x, g.y, kLevel, px, py);
                const std::string key = TileMath::tileToQuadKey(px / 256, py / 256, kLevel);
                out.push_back({p, key == missing ? kFloor : kColours[key.back() - '0']});
            }
        return out;
    }
    void drawAndCheck(const std::string& missing)
    {
        terrain.tiles.enable();
        terrain.tiles.update(1, kLayerUpdate);
        ASSERT_NE(terrain.tiles.tree, nullptr);
        int drawn = 0;
        terrain.tiles.tree->forEachDrawn([&](TileNode& node) {
            ++drawn;
            EXPECT_EQ(node.level, kLevel);
            for (int k = 0; k < 4; ++k) {
                // The stored screen corners must equal a fresh projection, which fails if the
                // update left them from another view.
                const Coord2D s = terrain.toScreen(node.corners[k]);
                EXPECT_FLOAT_EQ(node.screen[k][0], s.x) << node.quadKey << k;
                EXPECT_FLOAT_EQ(node.screen[k][1], s.y) << node.quadKey << k;
            }
        });
        EXPECT_EQ(drawn, 4);
        terrain.tiles.draw(view);
        for (const Probe& p : probes(missing)) {
            const Coord2D s = terrain.toScreen(p.point);
            const Rgb got = pixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
            EXPECT_TRUE(near(got, p.colour))
                << "at " << s.x << ", " << s.y << ": " << text(got) << " for " << text(p.colour);
        }
    }

    // Declared before terrain, which keeps a pointer to it, and therefore destroyed after it.
    GlWindowView view{"tile pixels"};
    std::unique_ptr<InstallDir> install;
    TerrainRep terrain;
    WCoord corner;
};

}  // namespace

TEST_F(TilePixels, EachPointShowsTheTileThatHoldsIt)
{
    TileServer server({"png"});
    ASSERT_TRUE(server.ready()) << server.program.report();
    drawAndCheck("");
}

TEST_F(TilePixels, ATileTheServerLacksShowsTheFloor)
{
    // This is the south-east tile, digit 3: its two probes expect the floor, the other six keep
    // their colours.
    const std::string missing = TileMath::tileToQuadKey(601, 401, kLevel);
    TileServer server({"png", missing});
    ASSERT_TRUE(server.ready()) << server.program.report();
    drawAndCheck(missing);
}
