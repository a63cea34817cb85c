// The scenario's terrain runtime: line of sight against a counting ground, the horizon
// formulas, the layer messages to the GUI, and the altitude of a real elevation layer
// held against GDAL's reading of the same DTED cell.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "simobjects/tests/EntityDoubles.h"
#include "environment/RoadMgr.h"
#include "environment/RoadPoint.h"
#include "environment/RoadRep.h"
#include "environment/RoadStrip.h"
#include "foundation/tests/PeerTool.h"
#include "terrain/TerrainRep.h"

namespace {

// The ground the line of sight asks, recording every sample point.
struct CountingGround {
    // In the order asked, so a test sees both where the line was sampled and where it stopped.
    std::vector<WCoord> asked;
    // The start lies above the end, so no x falls between them and the ground is flat at 0 until a
    // test sets a ridge.
    double ridgeFrom = 1e30, ridgeTo = -1e30;  // along x
    float ridgeHeight = 0;

    // A static function with the object passed as an untyped pointer, as setAltitudeCallback takes
    // it. The pointer must be the CountingGround given along with it. Both edges of the ridge
    // belong to it.
    static float answer(void* self, const WCoord& at, double value)
    {
        auto* g = static_cast<CountingGround*>(self);
        EXPECT_EQ(value, 0.0);
        g->asked.push_back(at);
        return at.x >= g->ridgeFrom && at.x <= g->ridgeTo ? g->ridgeHeight : 0.0f;
    }
};

// A controller that keeps the target text of every "sim" record too.
struct TargetController : FakeController {
    // Passes the record on to postSim after noting the target, so targets[i] belongs to sims[i] as
    // long as both lists are cleared together and records come through here. A null target is kept
    // as an empty text.
    void postSimTo(const char* name, const char* target, const void* payload, int size) override
    {
        targets.push_back(target ? target : "");
        postSim(name, payload, size);
    }
    std::vector<std::string> targets;
};

// Copies the bytes rather than casting the pointer, since the payload need not be aligned. Callers
// check the payload's size first.
int32_t wordAt(const std::vector<uint8_t>& bytes, std::size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

}  // namespace

TEST(TerrainRuntime, LineOfSightSamplesEveryTwentiethOverFlatGround)
{
    ScnTerrain terrain;
    CountingGround ground;
    terrain.setAltitudeCallback(CountingGround::answer, &ground);
    // Starts with values the call must replace: a clear line sets the point to zeros and its ctype
    // to 99, which tells it from a real blocking point.
    WCoord out(5, 5, 5, 0);
    EXPECT_EQ(terrain.lineOfSight(WCoord(0, 0, 10, 0), WCoord(1000, 0, 10, 0), &out, 0), 1);
    // A twentieth of 1000 m is 50 m. Neither end is sampled, which leaves 19 points.
    ASSERT_EQ(ground.asked.size(), 19u) << "l = 50, 100 ... 950";
    for (std::size_t k = 0; k < ground.asked.size(); ++k) {
        EXPECT_NEAR(ground.asked[k].x, 50.0 * static_cast<double>(k + 1), 1e-9);
        EXPECT_NEAR(ground.asked[k].z, 11, 1e-9) << "both ends raised by 1 m";
    }
    EXPECT_EQ(out.ctype, 99);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.z, 0);
}

TEST(TerrainRuntime, LineOfSightBlocksAtTheFirstSampleMoreThanOneMetreUnderGround)
{
    // The samples fly at 11 m: the ground blocks only above 12 m.
    struct Case {
        const char* name;
        float ridge;
        int clear;
    };
    // Only 100 and 12.5 exceed the 12 m limit. 11.9 stands above the line itself but within the
    // metre allowed, so the view stays clear.
    for (const Case& c : {Case{"high ridge", 100, 0}, Case{"just above", 12.5f, 0}, Case{"within the metre", 11.9f, 1},
                          Case{"at the line", 11, 1}}) {
        SCOPED_TRACE(c.name);
        ScnTerrain terrain;
        CountingGround ground;
        // Of the samples every 50 m, those at 450, 500 and 550 lie on this ridge. The first is the
        // ninth sample, hence nine questions when it blocks.
        ground.ridgeFrom = 440;
        ground.ridgeTo = 560;
        ground.ridgeHeight = c.ridge;
        terrain.setAltitudeCallback(CountingGround::answer, &ground);
        WCoord out;
        EXPECT_EQ(terrain.lineOfSight(WCoord(0, 0, 10, 0), WCoord(1000, 0, 10, 0), &out, 0), c.clear);
        if (c.clear) {
            EXPECT_EQ(out.ctype, 99);
            EXPECT_EQ(ground.asked.size(), 19u);
        } else {
            EXPECT_NEAR(out.x, 450, 1e-9) << "the first sample on the ridge";
            EXPECT_EQ(ground.asked.size(), 9u) << "no sample after the block";
        }
    }
}

TEST(TerrainRuntime, LineOfSightShorterThanAMetreAsksNothing)
{
    ScnTerrain terrain;
    CountingGround ground;
    ground.ridgeFrom = -1e9;
    ground.ridgeTo = 1e9;
    // High enough to block at any sample, so a clear answer shows that none was taken.
    ground.ridgeHeight = 1000;
    terrain.setAltitudeCallback(CountingGround::answer, &ground);
    WCoord out;
    // The ends are about 0.73 m apart, height included.
    EXPECT_EQ(terrain.lineOfSight(WCoord(0, 0, 0, 0), WCoord(0.5, 0.5, 0.2, 0), &out, 0), 1);
    EXPECT_TRUE(ground.asked.empty());
    EXPECT_EQ(out.ctype, 99);
    // A vertical line has no horizontal step and is not sampled either.
    EXPECT_EQ(terrain.lineOfSight(WCoord(0, 0, 0, 0), WCoord(0, 0, 50, 0), &out, 0), 1);
    EXPECT_TRUE(ground.asked.empty());
}

TEST(TerrainRuntime, GeodeticLineOfSightSamplesAlongTheGeodesic)
{
    ScnTerrain terrain;
    CountingGround ground;
    terrain.setAltitudeCallback(CountingGround::answer, &ground);
    // With ctype 2, x is the latitude and y the longitude, both in degrees.
    const WCoord from(45.0, 6.0, 100, 2), to(45.012, 6.021, 100, 2);
    WCoord out;
    EXPECT_EQ(terrain.lineOfSight(from, to, &out, 0), 1);
    // A twentieth of the distance in single precision: a last sample just short of the
    // end may come in.
    const auto step = static_cast<float>(from.geoDistanceTo(WCoord(to.x, to.y, from.z, 2)) / 20);
    const double d = from.geoDistanceTo(to);
    std::ostringstream fractions;
    // 17 digits carry a double through the text file without loss.
    fractions.precision(17);
    std::size_t samples = 0;
    for (int k = 1; k * static_cast<double>(step) < d; ++k, ++samples)
        fractions << k * static_cast<double>(step) / d << "\n";
    EXPECT_GE(samples, 19u);
    ASSERT_EQ(ground.asked.size(), samples);
    peer::TempDir dir;
    orvtest::writeFile(dir / "fractions.txt", fractions.str());
    // GeodSolve gets the line by its two ends and, with -F, reads positions as fractions of its
    // length. It answers one line of latitude, longitude and azimuth for each fraction, in the
    // order written, which is the order of the samples.
    std::istringstream line(peer::run("GeodSolve -F -p 9 -I 45 6 45.012 6.021 < '" + dir / "fractions.txt" + "'"));
    for (const WCoord& p : ground.asked) {
        double lat = 0, lon = 0, azimuth = 0;
        // Fails when the tool gives fewer lines than there are samples, for instance when it
        // cannot be run.
        ASSERT_TRUE(line >> lat >> lon >> azimuth);
        EXPECT_NEAR(p.x, lat, 2e-6);
        EXPECT_NEAR(p.y, lon, 2e-6);
        EXPECT_EQ(p.ctype, 2);
    }
}

TEST(TerrainRuntime, HorizonAndHiddenHeight)
{
    constexpr double R = 6378137.0;
    // The straight line from height h to the point where it touches a sphere of radius R is
    // sqrt(2Rh + h²); for 10000 m that is about 357.3 km.
    EXPECT_FLOAT_EQ(ScnTerrain::horizonDistance(WCoord(0, 0, 10000, 0)),
                    static_cast<float>(std::sqrt(2 * R * 1e4 + 1e8)));
    EXPECT_NEAR(ScnTerrain::horizonDistance(WCoord(0, 0, 10000, 0)), 357.3e3, 0.1e3);
    EXPECT_EQ(ScnTerrain::horizonDistance(WCoord(0, 0, 0, 0)), 0);

    // Observer at 1000 m (horizon about 113 km): a target inside it still hides a little.
    const WCoord observer(45, 6, 1000, 2);
    struct Case {
        const char* name;
        double north;  // degrees of latitude to the target
    };
    for (const Case& c : {Case{"inside the horizon", 0.45}, Case{"beyond the horizon", 1.8}}) {
        SCOPED_TRACE(c.name);
        const WCoord target(45 + c.north, 6, 0, 2);
        // Narrowed to float and widened again, to match a distance held in single precision.
        const double a = static_cast<float>(observer.geoDistanceTo(target));
        // The angle from the horizon to the target, seen from the sphere's centre. At 0.45 degrees
        // the target is about 50 km away and the angle is negative, but the cosine is even, so the
        // hidden height is still positive, about 310 m. At 1.8 degrees, about 200 km, it comes to
        // some 595 m.
        const double delta = a / R - std::acos(R / (1000 + R));
        const float hidden = ScnTerrain::hiddenHeight(observer, target);
        EXPECT_FLOAT_EQ(hidden, static_cast<float>(R * (1 / std::cos(delta) - 1)));
        EXPECT_GT(hidden, 0);
    }
}

TEST(TerrainRuntime, LayerOperationsTellTheGuiThenActOnTheLayer)
{
    World w;
    TargetController ctl;
    // Replaces the World's controller so that the targets are recorded too. It is destroyed before
    // the World, so the old one is put back at the end.
    runContext().controller = &ctl;
    auto* record = dynamic_cast<TerrainRep*>(w.def.scn.terrain);
    ASSERT_NE(record, nullptr);
    ScnTerrain& terrain = w.scenario.terrain;
    terrain.cleanElevation();
    EXPECT_TRUE(ctl.sims.empty()) << "nothing before the layers are bound";
    terrain.bind(record);

    // One row for each layer, with pointers to its clean and load methods, so that the same checks
    // run over them all. The map layer differs twice: it names a target, and its load carries the
    // action 17 that otherwise goes with cleaning. Only the record's name tells its two messages
    // apart.
    struct Case {
        const char* name;
        void (ScnTerrain::*clean)();
        int (ScnTerrain::*load)(const char*);
        int32_t code;
        const char* target;
        int32_t loadAction;
    };
    const Case cases[] = {
        {"elevation", &ScnTerrain::cleanElevation, &ScnTerrain::loadElevation, 50, "", 18},
        {"coast", &ScnTerrain::cleanCoast, &ScnTerrain::loadCoast, 57, "", 18},
        {"map", &ScnTerrain::cleanMap, &ScnTerrain::loadMap, 45, "Raster", 17},
        {"arcinfo", &ScnTerrain::cleanArcInfo, &ScnTerrain::loadArcInfo, 66, "", 18},
        {"openflight", &ScnTerrain::cleanOpenFlight, &ScnTerrain::loadOpenFlight, 74, "", 18},
        {"navchart", &ScnTerrain::cleanNavChart, &ScnTerrain::loadNavChart, 94, "", 18},
        {"wireframe", &ScnTerrain::cleanWireFrame, &ScnTerrain::loadWireFrame, 95, "", 18},
    };
    const std::string path = "/no/such/folder/layer.file";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctl.sims.clear();
        ctl.targets.clear();
        (terrain.*c.clean)();
        // The load returns 0, yet the message to the GUI is posted all the same, so two records
        // are expected below.
        EXPECT_EQ((terrain.*c.load)(path.c_str()), 0) << "a missing file loads nothing";
        ASSERT_EQ(ctl.sims.size(), 2u);
        EXPECT_EQ(ctl.sims[0].name, "_CleanLayer");
        EXPECT_EQ(ctl.targets[0], c.target);
        ASSERT_GE(ctl.sims[0].payload.size(), 8u);
        EXPECT_EQ(wordAt(ctl.sims[0].payload, 0), c.code);
        EXPECT_EQ(wordAt(ctl.sims[0].payload, 4), 17);
        EXPECT_EQ(ctl.sims[1].name, "_LoadLayer");
        EXPECT_EQ(ctl.targets[1], c.target);
        // Strictly greater, so that the NUL after the path lies inside the payload too.
        ASSERT_GT(ctl.sims[1].payload.size(), kLayerPathAt + path.size());
        EXPECT_EQ(wordAt(ctl.sims[1].payload, 0), c.code);
        EXPECT_EQ(wordAt(ctl.sims[1].payload, 4), c.loadAction);
        EXPECT_STREQ(reinterpret_cast<const char*>(ctl.sims[1].payload.data() + kLayerPathAt), path.c_str());
    }
    // A path longer than the payload holds is cut, never written past it.
    ctl.sims.clear();
    terrain.loadCoast(std::string(400, 'p').c_str());
    ASSERT_EQ(ctl.sims.size(), 1u);
    // The text fills the payload up to its last byte, which stays the NUL.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(ctl.sims[0].payload.data() + kLayerPathAt)),
              ctl.sims[0].payload.size() - kLayerPathAt - 1);
    runContext().controller = &w.ctl;
}

TEST(TerrainRuntime, AltitudeOfADtedCellIsGdalsReading)
{
    peer::TempDir dir;
    // 121 x 121 posts of 30" from (6 E, 45 N); heights that differ at every post.
    std::ostringstream grid;
    // 121 posts span 120 steps of 1/120 degree, one full degree. The corner is given by the centre
    // of its post, so posts fall on the edges of the cell and not half a step inside.
    grid << "ncols 121\nnrows 121\nxllcenter 6\nyllcenter 45\ncellsize 0.008333333333333333\n";
    // Neighbours differ by 13 along a row and 7 along a column, or by far more where the value
    // wraps at 900, so reading one post off shows up. The heights run from -50 to at most 849,
    // negative ones included.
    for (int j = 0; j < 121; ++j) {
        for (int i = 0; i < 121; ++i)
            grid << (i ? " " : "") << (13 * i + 7 * j) % 900 - 50;
        grid << "\n";
    }
    orvtest::writeFile(dir / "cell.asc", grid.str());
    const std::string cell = dir / "n45_e6.dt0";
    // The text grid carries no reference system, so -a_srs supplies it for the conversion.
    peer::run("gdal_translate -q -of DTED -a_srs EPSG:4326 '" + dir / "cell.asc" + "' '" + cell + "'");

    World w;
    auto* record = dynamic_cast<TerrainRep*>(w.def.scn.terrain);
    ASSERT_NE(record, nullptr);
    w.scenario.terrain.bind(record);
    // Loads through the runtime, the same path a running scenario uses, and requires the load to
    // succeed before any height is compared.
    ASSERT_EQ(w.scenario.terrain.loadElevation(cell.c_str()), 1);

    // A quarter of a post north-east of posts over the whole cell.
    std::ostringstream points;
    points.precision(12);
    std::vector<double> ours;
    // Steps of 17 and 13 give 8 rows of 10 points, up to row 119 and column 117, so all of them
    // stay inside the cell.
    for (int k = 0; k < 120; k += 17)
        for (int i = 0; i < 120; i += 13) {
            // A quarter of a step off the post, it remains the nearest one without a tie. GDAL
            // answers with that post's value, so the comparison also requires that the runtime
            // does not interpolate.
            const double lon = 6 + (i + 0.25) / 120, lat = 45 + (k + 0.25) / 120;
            points << lon << " " << lat << "\n";
            // WCoord takes the latitude first, while the line written for GDAL has the longitude
            // first.
            const WCoord at(lat, lon, 0, 2);
            ours.push_back(w.scenario.terrain.getAltitude(&at));
        }
    orvtest::writeFile(dir / "points.txt", points.str());
    // One value comes back for each point, in the order of the file, so values and points are
    // paired by position.
    std::istringstream values(
        peer::run("unset LD_PRELOAD; gdallocationinfo -valonly -geoloc '" + cell + "' < '" + dir / "points.txt" + "'"));
    std::size_t n = 0;
    for (double v; values >> v; ++n) {
        // Stops before reading past our own heights if more values than points come back; the
        // count after the loop catches too few.
        ASSERT_LT(n, ours.size());
        EXPECT_EQ(static_cast<float>(ours[n]), static_cast<float>(v)) << "point " << n;
    }
    EXPECT_EQ(n, ours.size());
}

TEST(TerrainRuntime, RoadsWithoutSamplesAskTheRunningScenariosGround)
{
    World w;
    RoadMgr roads;
    roads.scenario = &w.def.scn;
    // The strip below is given no altitude samples, so it has to ask a ground for each height.
    RoadRep* road = roads.createRoad("Main");
    auto* strip = new RoadStrip(road);
    strip->setEnds(new RoadPoint(&roads, 0, 0), new RoadPoint(&roads, 100, 0));
    road->strips.add(strip);
    w.scenario.terrain.bind(w.def.scn.terrain);
    CountingGround ground;
    ground.ridgeFrom = -1e9;
    ground.ridgeTo = 1e9;
    ground.ridgeHeight = 321;
    // The callback takes the place of the bound terrain's heights, so 321 can only have come
    // through the running scenario.
    w.scenario.terrain.setAltitudeCallback(CountingGround::answer, &ground);
    EXPECT_FLOAT_EQ(strip->altitudeAt(WCoord(50, 0, 0, 0)), 321) << "the running scenario's callback";
    // Without a current scenario the strip falls back on the terrain of the definition its road
    // manager points to, and the callback is not asked.
    w.ctl.currentScenario = nullptr;
    EXPECT_FLOAT_EQ(strip->altitudeAt(WCoord(50, 0, 0, 0)), w.def.scn.terrain->getAltitude(WCoord(50, 0, 0, 0)))
        << "without a running scenario: the definition's terrain";
    w.ctl.currentScenario = &w.scenario;
}

TEST(TerrainRuntime, ScrollAndResizeReachTheMapView)
{
    World w;
    auto* record = dynamic_cast<TerrainRep*>(w.def.scn.terrain);
    ASSERT_NE(record, nullptr);
    w.scenario.terrain.bind(record);
    record->scale = 2;
    record->zoom = 1.5f;
    w.scenario.scrollView(10, -20);
    // 10 × 2 × 1.5 = 30 across, and -20 × 2 × 1.5 = -60 down, with the sign kept.
    EXPECT_FLOAT_EQ(record->offsetX, 30) << "offsets in view units times scale and zoom";
    EXPECT_FLOAT_EQ(record->offsetY, -60);
    w.scenario.resizeView(640, 480, 0);
    // The qualified name reads the window's own size, whatever else the record may call width or
    // height.
    EXPECT_EQ(record->AppWindow::width, 640);
    EXPECT_EQ(record->AppWindow::height, 480);
}
