// Each demo as `make demo DEMO=<program>` runs it: the program beside the image generator
// its demo file pairs it with, in a network namespace and on a 1600 by 900 X server of the
// test's own, and no key pressed. Two frames five seconds apart, once every entity has
// arrived, must show the scenario on its ground and moving: no colour covers 80 % of the
// window below the heads-up display, at least 1 % of its pixels change between the
// frames, and every entity is drawn inside the window (its label, or for the cars their
// model over the circuit each drives, found through the free camera's home view).
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <osg/Viewport>
#include <osgDB/ReadFile>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include "common/CarCircuit.h"
#include "desktop/tests/TestDisplay.h"
#include "freeglut/tests/FirstLook.h"
#include "net/NetNamespace.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "shared/ViewerDatabase.h"

namespace {

using orvtest::TempDir;

constexpr int kScreenWidth = 1600, kScreenHeight = 900;

// Where the image generator's window lies on the screen, and the rows at its top that the
// heads-up display covers.
struct Window {
    int x, y, width, height, hud;
};

enum class Entities { Labels, Cars };

struct DemoCase {
    const char* program;
    int entities;
    double moved;  // the least share of the window's pixels that change in five seconds
    Window window;
    Entities check;
    firstlook::Paint paint;  // of the labels, or of the cars' model
};

// Yellow place labels on the globe (not the deserts of its image), white name labels over the Brask ground, the car
// model's lit blue faces (not the clear colour's grey-blue).
bool yellow(const std::uint8_t* p) { return p[0] >= 200 && p[1] >= 190 && p[2] <= 90 && std::abs(p[0] - p[1]) <= 40; }
bool white(const std::uint8_t* p) { return p[0] >= 200 && p[1] >= 200 && p[2] >= 200; }
bool carBlue(const std::uint8_t* p) { return p[2] >= 2 * p[0] + 20 && p[2] >= p[1] + 40; }

// The globe's window is fixed at (0, 30), 2000 by 850; the freeglut window's display
// reaches 307 rows down, the scene-graph viewer's 62.
const Window kGlobe{0, 30, kScreenWidth, 850, 0};
const Window kFreeglut{0, 0, kScreenWidth, kScreenHeight, 307};
const Window kViewer{0, 0, kScreenWidth, kScreenHeight, 62};

// Two tanks framed with the jet's climb over kilometres, and one aircraft moving among
// sea kilometres wide, cover less of the window than a hundred cars or three tanks do,
// even drawn larger than they are.
const DemoCase kDemos[] = {
    {"lu_osgearth_dis", 3, 0.01, kGlobe, Entities::Labels, yellow},
    {"lu_simple_car_dis", 100, 0.01, kViewer, Entities::Cars, carBlue},
    {"lu_simple_car_lan", 100, 0.01, kViewer, Entities::Cars, carBlue},
    {"lu_simple_flight_lan", 2, 0.0005, kGlobe, Entities::Labels, yellow},
    {"lu_brask_lan", 2, 0.0025, kFreeglut, Entities::Labels, white},
};

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The share of the window's pixels below its display that the most common colour covers.
double dominantShare(const firstlook::Frame& f, const Window& w)
{
    std::map<std::uint32_t, int> colours;
    int all = 0;
    for (int y = w.y + w.hud; y < w.y + w.height; ++y)
        for (int x = w.x; x < w.x + w.width; ++x, ++all) {
            const std::uint8_t* p = f.at(x, y);
            ++colours[(std::uint32_t(p[0]) << 16) | (p[1] << 8) | p[2]];
        }
    int most = 0;
    for (const auto& [colour, n] : colours)
        most = std::max(most, n);
    return all ? double(most) / all : 1;
}

double changedShare(const firstlook::Frame& a, const firstlook::Frame& b, const Window& w)
{
    int changed = 0, all = 0;
    for (int y = w.y + w.hud; y < w.y + w.height; ++y)
        for (int x = w.x; x < w.x + w.width; ++x, ++all)
            changed += !std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y));
    return all ? double(changed) / all : 0;
}

// The cars of "Many_Cars" start on a grid of ten by ten, 30 m apart, and each circles a
// square east of its start, reaching a third of a side north of it and the rest
// south (CarCircuit.h): how many of them the frames show on their circuit, seen
// from the free camera's home view of the demo's ground (eye south of the ground's
// centre, half its radius up; 45 degrees high). Every circuit must lie in the window.
int carsOnTheirCircuits(const std::vector<const firstlook::Frame*>& frames, const DemoCase& c, std::string& why)
{
    luDatabase db;
    const std::string home = LU_TEST_HOME;
    if (!db.loadFrom((home + "/Data/Db/" + c.program + ".lmb").c_str()) || db.terrains.terrains.count == 0) {
        why = "no ground in the demo's viewer database";
        return 0;
    }
    osg::ref_ptr<osg::Node> ground = osgDB::readNodeFile(home + "/" + db.terrains.terrains.items[0]->file);
    if (!ground) {
        why = "the ground model does not load";
        return 0;
    }
    const osg::BoundingSphere bound = ground->getBound();
    const osg::Vec3d centre = bound.center();
    const double r = bound.radius();
    const double w = c.window.width, h = c.window.height;
    osg::ref_ptr<osg::Viewport> viewport = new osg::Viewport(0, 0, w, h);
    const osg::Matrixd toScreen = osg::Matrixd::lookAt({centre.x(), centre.y() - r, r / 2}, centre, {0, 0, 1}) *
                                  osg::Matrixd::perspective(45, w / h, 0.5, 3 * r) * viewport->computeWindowMatrix();
    const osg::Vec2d mid((carcircuit::kWest + carcircuit::kEast) / 2, (carcircuit::kSouth + carcircuit::kNorth) / 2);
    int found = 0;
    for (int k = 0; k < 100; ++k) {
        const double x0 = (k % 10) * 30.0 - 135, y0 = (k / 10) * 30.0 - 135;
        osg::ref_ptr<osgUtil::LineSegmentIntersector> down = new osgUtil::LineSegmentIntersector(
            osg::Vec3d(x0 + mid.x(), y0 + mid.y(), 1e4), osg::Vec3d(x0 + mid.x(), y0 + mid.y(), -1e4));
        osgUtil::IntersectionVisitor visitor(down.get());
        ground->accept(visitor);
        const double z = down->containsIntersections() ? down->getFirstIntersection().getWorldIntersectPoint().z() : 0;
        double left = w, right = 0, top = h, bottom = 0;
        for (double x : {x0 + carcircuit::kWest, x0 + carcircuit::kEast})
            for (double y : {y0 + carcircuit::kSouth, y0 + carcircuit::kNorth})
                for (double dz : {-5.0, 30.0}) {
                    const osg::Vec4d s = osg::Vec4d(x, y, z + dz, 1) * toScreen;
                    const double sx = s.x() / s.w(), sy = h - s.y() / s.w();
                    left = std::min(left, sx);
                    right = std::max(right, sx);
                    top = std::min(top, sy);
                    bottom = std::max(bottom, sy);
                }
        if (left < 0 || right > w || top < c.window.hud || bottom > h) {
            why += "car " + std::to_string(k + 1) + "'s circuit is not in the window; ";
            continue;
        }
        bool seen = false;
        for (const firstlook::Frame* f : frames)
            seen = seen || firstlook::paintedPixels(*f, c.paint, c.window.x + int(left), c.window.y + int(top),
                                                    int(right - left) + 1, int(bottom - top) + 1) > 0;
        found += seen;
    }
    return found;
}

void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.program; }

class Demo : public ::testing::TestWithParam<DemoCase> {};

TEST_P(Demo, ShowsItsWholeScenarioMovingOnItsGround)
{
    const DemoCase& c = GetParam();
    ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
    xtest::PrivateXServer x(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(x.ok()) << x.failure();
    TempDir dir;

    // The pairing of the demo file: the image generator and its arguments on one line.
    const std::string bin = std::string(ORV_BINARY_DIR) + "/bin/";
    std::ifstream pair(bin + c.program + ".demo");
    std::string ig, word;
    std::vector<std::string> args;
    ASSERT_TRUE(pair >> ig) << "no " << c.program << ".demo";
    while (pair >> word)
        args.push_back(word);
    proctest::Options igOptions;
    igOptions.set = {{"LUMBRA_DIR", LU_TEST_HOME},
                     {"OSG_FILE_PATH", LU_TEST_HOME},
                     {"DISPLAY", x.display()},
                     {"ASAN_OPTIONS", "detect_leaks=0"}};
    if (ig == "lu_osgsim_freeglut" && std::string(FREEGLUT_PRELOAD) != "")
        igOptions.set.emplace_back("LD_PRELOAD", FREEGLUT_PRELOAD);
    igOptions.mergeErr = true;
    proctest::TestProgram viewer(bin + ig, args, igOptions);
    ASSERT_TRUE(viewer.waitForOut("Running...")) << viewer.report();

    proctest::KeyBlock keys{0x3c000000, 0x100, 0x4000};
    ASSERT_GE(keys.base(), 0);
    auto hex = [](int v) {
        char t[16];
        std::snprintf(t, sizeof t, "%x", v);
        return std::string(t);
    };
    proctest::Options rtOptions;
    rtOptions.set = {{"OVS_RTC_SHMKEY", hex(keys.base())},
                     {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
                     {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
                     {"OVS_IFC_SHMKEY", hex(keys.base() + 3)},
                     {"ORVIST_DIR", dir.str()},
                     {"ORVIST_DATA", std::string(ORV_BINARY_DIR) + "/data"},
                     {"ORVIST_RT_DIR", dir / "none"}};
    rtOptions.mergeErr = true;
    proctest::TestProgram runtime(bin + c.program, {}, rtOptions);

    ASSERT_TRUE(
        viewer.waitUntil([&] { return count(viewer.out(), "Create New entity") >= c.entities; }, "for every entity"))
        << viewer.report() << runtime.report();
    // The image generator's rate line comes once a second of its clock: the frames are
    // taken two lines after the last entity came, and five lines later.
    firstlook::Frame first, later;
    const std::string png = firstlook::framePath(std::string(c.program) + "_later");
    auto grab = [&](firstlook::Frame& frame, int lines, const std::string& name) {
        const int at = count(viewer.out(), " hz");
        ASSERT_TRUE(viewer.waitUntil([&] { return count(viewer.out(), " hz") >= at + lines; }, "for the rate lines"))
            << viewer.report();
        ASSERT_EQ(firstlook::capture(x.display(), firstlook::framePath(std::string(c.program) + "_" + name),
                                     kScreenWidth, kScreenHeight, frame),
                  "");
    };
    grab(first, 2, "first");
    grab(later, 5, "later");
    ASSERT_FALSE(HasFatalFailure());
    // On a loaded machine the runtime can fall behind the image generator's clock: the later
    // frame is taken again, five lines on each time, until the scene has moved or three
    // more tries are spent.
    double moved = changedShare(first, later, c.window);
    for (int tries = 0; moved < c.moved && tries < 3; ++tries) {
        grab(later, 5, "later");
        ASSERT_FALSE(HasFatalFailure());
        moved = changedShare(first, later, c.window);
    }

    const double one[2] = {dominantShare(first, c.window), dominantShare(later, c.window)};
    std::string why;
    auto labels = [&](const firstlook::Frame& frame) {
        return int(firstlook::regions(frame, c.paint, c.window.x, c.window.y + c.window.hud, c.window.width,
                                      c.window.height - c.window.hud)
                       .size());
    };
    // An entity can leave the view on the scenario's own clock (the brask jet climbs out of it
    // after its take-off), which the later tries can pass on a loaded machine: the labels are
    // counted in the frame that shows the most.
    const int drawn = c.check == Entities::Labels ? std::max(labels(first), labels(later))
                                                  : carsOnTheirCircuits({&first, &later}, c, why);
    std::printf("%s: one colour over %.1f %% and %.1f %%, %.2f %% changed, %d of %d entities drawn\n", c.program,
                100 * one[0], 100 * one[1], 100 * moved, drawn, c.entities);
    EXPECT_LT(one[0], 0.8) << "one colour over the frame: " << png;
    EXPECT_LT(one[1], 0.8) << "one colour over the frame: " << png;
    EXPECT_GE(moved, c.moved) << "nothing moves: " << png;
    if (c.check == Entities::Labels)
        EXPECT_GE(drawn, c.entities) << "a label per entity: " << png;
    else
        EXPECT_EQ(drawn, c.entities) << why << png;

    EXPECT_EQ(runtime.stop(SIGINT), 0) << runtime.report();
    viewer.stop();
    // Nothing the runtime logged from its start to its end reads as a fault: every motion
    // part carries the user-data groups its model reads, those of its base classes too.
    const std::string log = orvtest::readFile(dir / "sim_out.txt");
    EXPECT_NE(log.find("---- STATS ----"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Programs, Demo, ::testing::ValuesIn(kDemos),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
