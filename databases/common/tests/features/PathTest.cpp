// Paths: their records at both levels and the files they travel in, the curve and its
// length, drawing, KML lines, GUI messages, clones and the operations by name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "MapFeatureSupport.h"
#include "rtc/tests/RtFixture.h"
#include "dbmodel/RuntimeFileMode.h"
#include "foundation/IdCounter.h"
#include "rtc/RtEvents.h"

using namespace ftest;
using namespace mtest;

namespace {

// The manager's export as a string, so that two managers can be compared byte by byte.
std::string exported(PathMgr& mgr)
{
    return written([&](FILE* f) { mgr.exportStream(f); });
}

// The cast is unchecked: it relies on a path manager listing only paths, and on i being within the
// list.
PathRep* pathAt(PathMgr& mgr, int i) { return static_cast<PathRep*>(mgr.features.items[i]); }

// A path of flat points, added to the manager.
PathRep* makePath(PathMgr& mgr, const char* name, const std::vector<WCoord>& at)
{
    // The points go in before the manager gets the path, and the id is assigned after. No test
    // deletes the path, as the manager holds it from add() on. It is deselected because a selected
    // path draws differently.
    auto* path = new PathRep(name, &mgr);
    for (const WCoord& p : at)
        path->addPoint(p);
    mgr.add(path);
    path->assignId();
    path->deselect();
    return path;
}

using Paths = MapFixture<PathMgr>;

}  // namespace

TEST_F(Paths, RecordsOfBothLevels)
{
    struct Row {
        const char* file;
        int followTerrain;
        int visible;
    } rows[] = {{"paths_147.pth", 0, 1}, {"paths_148.pth", 1, 1}};
    // Both files must load to the same path except for followTerrain, which is 0 from the first
    // and 1 from the second.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        PathMgr paths("Paths", nullptr, nullptr);
        ASSERT_EQ(paths.import(fixture(row.file).c_str(), nullptr), 1);
        PathRep* route = pathAt(paths, 0);
        EXPECT_STREQ(route->name, "Route");
        EXPECT_EQ(route->endMode, 2);
        EXPECT_EQ(route->followTerrain, row.followTerrain);
        EXPECT_EQ(route->color, 65280);
        EXPECT_EQ(route->hideLabel, 1);
        ASSERT_EQ(route->points.count, 3);
        const PathPoint* p = route->points.items[1];
        EXPECT_EQ(p->position.x, 300);
        EXPECT_EQ(p->markSize, 6.0f);
        EXPECT_EQ(p->speedMode, 2);
        EXPECT_EQ(p->speed, 4.5f);
        EXPECT_EQ(p->arrivalTime, 90);
        EXPECT_EQ(p->reachDistance, 15.0f);
        // A unit outside the known range becomes 0. Compared as unsigned, -1 is a huge number, so
        // one upper limit catches both 7 and -1, while 3 is kept.
        EXPECT_EQ(route->points.items[0]->reachUnit, 0) << "7";
        EXPECT_EQ(route->points.items[1]->reachUnit, 0) << "-1, as unsigned";
        EXPECT_EQ(route->points.items[2]->reachUnit, 3);
        // Import numbers the points from 1 and links each one to its path.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(route->points.items[i]->id, i + 1);
            EXPECT_EQ(route->points.items[i]->path, route);
        }
        // The test never asks for a rebuild: import itself leaves the curve and the length ready.
        ASSERT_NE(route->curve, nullptr);
        EXPECT_EQ(route->curve->count(), 3);
        EXPECT_EQ(route->length, 620.0f) << "500 flat, then 120 up";
    }
}

TEST_F(Paths, EveryFileRewritesTheSameBytes)
{
    ASSERT_EQ(mgr->import(fixture("paths_148.pth").c_str(), nullptr), 1);
    // Gives one point some code, so that the round trips below also have to carry a text block.
    pathAt(*mgr, 0)->points.items[1]->codeBlock.append("go();");
    const std::string pth = exported(*mgr);
    EXPECT_EQ(pth.rfind("301\n687\n1\n3\n", 0), 0u) << pth;
    PathMgr back("Paths", nullptr, nullptr);
    ASSERT_EQ(back.importBytes(pth.data(), pth.size()), 1);
    // Comparing two exports covers reading and writing at once: a field lost on either side
    // changes the bytes.
    EXPECT_EQ(exported(back), pth);
    // A held name is replaced.
    removePathPoint(&back, "Route", 0);
    ASSERT_EQ(back.importBytes(pth.data(), pth.size()), 1);
    ASSERT_EQ(back.features.count, 1);
    EXPECT_EQ(pathAt(back, 0)->points.count, 3);

    ASSERT_EQ(mgr->writeFea("Abc", dir.str().c_str(), ""), 1);
    PathMgr fromFea("Paths", nullptr, nullptr);
    ASSERT_EQ(fromFea.readFea("Abc", dir.str().c_str(), ""), 1);
    fromFea.afterLoadAll();
    // The result is held against the .pth bytes, so this format has to keep everything the other
    // one does.
    EXPECT_EQ(exported(fromFea), pth);

    FeatureSet set;
    // The set takes the manager over, so mgr is null from here on and the rest of the test works
    // with back.
    set.addManager(mgr.release());
    // The mode is global to the process. It stays at 1 for both writes, which must match, and
    // returns to 0 for later tests.
    setRuntimeFileMode(1);
    const std::string rt = written([&](FILE* f) { set.writeRt(f); });
    FeatureSet again;
    ASSERT_EQ(again.readRtBytes(rt.data(), rt.size()), 1);
    // The second set started empty, so reading had to create a manager of the right class by
    // itself.
    ASSERT_NE(dynamic_cast<PathMgr*>(again.findManagerByName("Paths")), nullptr);
    EXPECT_EQ(written([&](FILE* f) { again.writeRt(f); }), rt);
    setRuntimeFileMode(0);

    // Has to come before the export below, which creates the file.
    EXPECT_EQ(back.import("Route", dir.str().c_str()), 0) << "no file";
    ASSERT_EQ(back.exportFile("Route", dir.str().c_str()), 1);
    EXPECT_EQ(orvtest::readFile(dir / "Route.pth"), pth);
    EXPECT_EQ(back.import("Route.PTH", dir.str().c_str()), 0) << "the file is Route.pth";
    // A name without an extension gets .pth, while the extensions of other kinds of file are
    // refused for both reading and writing.
    EXPECT_EQ(back.import("Route", dir.str().c_str()), 1);
    EXPECT_EQ(back.exportFile("Route.pnt", dir.str().c_str()), 0);
    EXPECT_EQ(back.import("Route.txt", dir.str().c_str()), 0);
    EXPECT_STREQ(back.importFilter(), "*.pth");
    EXPECT_STREQ(back.exportFilter(), "*.pth");

    testing::internal::CaptureStdout();
    // Half of a good file ends inside the data. The import must fail and say so on stdout, which
    // is why the capture starts before the call.
    const std::string cut = pth.substr(0, pth.size() / 2);
    EXPECT_EQ(back.importBytes(cut.data(), cut.size()), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Cannot read the path file: reading stopped at byte"),
              std::string::npos);
}

TEST_F(Paths, LengthsRebuiltOnEveryChange)
{
    // The first leg is a 3-4-5 triangle and the second climbs 12, so the length is 5 + 12 = 17,
    // while planarLength() leaves the climb out and gives 5.
    PathRep* flat = makePath(*mgr, "Flat", {WCoord(0, 0, 0, 0), WCoord(3, 4, 0, 0), WCoord(3, 4, 12, 0)});
    EXPECT_EQ(flat->length, 17.0f);
    EXPECT_EQ(flat->planarLength(), 5.0f);
    // Half a unit further in y makes 17.5 with no rebuild asked for.
    flat->addPoint(WCoord(3, 4.5, 12, 0));
    EXPECT_EQ(flat->length, 17.5f);
    // Without its middle point the path runs straight from the origin to (3, 4, 12): the root of
    // 169 is 13, and with the last 0.5 the length is 13.5.
    flat->removePoint(flat->points.items[1]);
    EXPECT_EQ(flat->length, static_cast<float>(std::sqrt(9.0 + 16 + 144)) + 0.5f);
    // Three points are left, and the value returned matches the two legs between them.
    EXPECT_EQ(flat->computeLength(), 2);

    // Great circle along the equator, then straight up.
    PathRep* geo = makePath(*mgr, "Geo", {});
    for (const WCoord& p : {WCoord(0, 0, 0, 2), WCoord(0, 1, 0, 2), WCoord(0, 1, 100, 2)}) {
        // The position is then written directly, coordinate type included. That goes past
        // addPoint(), so rebuildCurve() has to be called by hand after the loop.
        PathPoint* q = geo->addPoint(p);
        q->position = p;
    }
    geo->rebuildCurve();
    // Summed leg by leg in float, to round as a float running total does. One degree of the
    // equator is about 111319.5 m, and the climb adds 100.
    float expected = 0;
    expected += static_cast<float>(6378137.109 * M_PI / 180);
    expected += 100.0f;
    EXPECT_FLOAT_EQ(geo->length, expected);
    EXPECT_FLOAT_EQ(geo->planarLength(), static_cast<float>(6378137.109 * M_PI / 180));
}

TEST_F(Paths, Drawing)
{
    onTerrain();
    // Screen coordinates come out at twice the map's, so a value that skipped the conversion shows
    // up at once.
    terrain.scale = 2;
    GlRecorder gl;
    RecordingView view;
    PathRep* route = makePath(*mgr, "Route", {WCoord(0, 0, 5, 0), WCoord(10, 0, 5, 0), WCoord(10, 10, 5, 0)});
    // The colour is packed with red in the low byte and green in the next, so this is pure green.
    route->color = 0x00FF00;
    route->lineWidth = 3;
    route->draw(&view);
    ASSERT_EQ(view.of("strip").size(), 1u);
    const Drawn strip = view.of("strip")[0];
    // Three points give one starting vertex and two runs of 100 samples, 201 in all.
    ASSERT_EQ(strip.at.size(), 201u) << "1 + 100 (n - 1)";
    EXPECT_EQ(strip.g, 1);
    EXPECT_EQ(strip.r, 0);
    // The samples are the curve's at t = i / 300, through the screen conversion.
    Point3d c;
    // Sample i is vertex i + 1, because of the extra starting vertex. Of the 200 samples this
    // takes the first, one inside and the last, at t = 199 / 300.
    for (int i : {0, 57, 199}) {
        route->curve->pointAt(c, i / 300.0);
        EXPECT_EQ(strip.at[static_cast<size_t>(i) + 1].x, static_cast<float>(2 * c.x)) << i;
        EXPECT_EQ(strip.at[static_cast<size_t>(i) + 1].y, static_cast<float>(2 * c.y)) << i;
        EXPECT_EQ(strip.at[static_cast<size_t>(i) + 1].z, 0) << "2D";
    }
    EXPECT_EQ(view.of("square").size(), 2u) << "the end marks only";
    EXPECT_EQ(view.of("square")[0].size, 4);
    EXPECT_EQ(view.of("square")[1].at[0].x, 20);
    // The path was drawn with width 3, so a draw that did not restore the view would leave 3 here.
    EXPECT_EQ(view.lineWidth, 1) << "the width is given back";

    struct Row {
        const char* label;
        int mode, selected, endMode, visible;
        size_t stripVertices, marks;
        const char* mark;
        const char* closing;
    } rows[] = {
        {"3D: z + 1 and cubes", 1, 0, 0, 1, 201, 2, "cube", nullptr},
        {"selected: every point", 0, 1, 0, 1, 201, 3, "square", nullptr},
        {"closed loop in 2D", 0, 0, 2, 1, 201, 2, "square", "stipple"},
        {"closed loop in 3D", 1, 0, 2, 1, 201, 2, "cube", "stipple3d"},
        {"invisible", 0, 0, 0, 0, 0, 0, "square", nullptr},
        {"invisible on a globe", 2, 0, 0, 0, 201, 2, "cube", nullptr},
    };
    // Each row sets all four inputs and clears the record, so no row depends on the one before.
    // The last two rows show that visible = 0 hides the path in mode 0 but not in mode 2.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        view.drawn.clear();
        view.mode = row.mode;
        route->selected = static_cast<int16_t>(row.selected);
        route->endMode = row.endMode;
        route->visible = static_cast<int16_t>(row.visible);
        route->draw(&view);
        const auto strips = view.of("strip");
        EXPECT_EQ(strips.empty() ? 0u : strips[0].at.size(), row.stripVertices);
        EXPECT_EQ(view.of(row.mark).size(), row.marks);
        if (row.mode == 1 && !strips.empty()) {
            // The curve's altitude is scaled and then raised: 2 * 5 + 1 = 11. The cube uses the
            // unscaled one: 5 + 1 = 6.
            EXPECT_EQ(strips[0].at[0].z, 2 * 5 + 1);
            EXPECT_EQ(view.of("cube")[0].at[0].z, 6) << "the point's own altitude + 1";
        }
        if (row.selected) {
            // Unpacks the view's selection colour, red from the low byte and blue from the third;
            // it replaces the path's own colour on the marks.
            const int sel = view.selectedOutlineColor;
            EXPECT_EQ(view.of("square")[0].r, (sel & 0xFF) / 255.0f);
            EXPECT_EQ(view.of("square")[0].b, ((sel >> 16) & 0xFF) / 255.0f);
        }
        if (row.closing) {
            // The closing line joins the first point to the last: from the origin to (10, 10),
            // which is (20, 20) on the screen, in half grey.
            ASSERT_EQ(view.of(row.closing).size(), 1u);
            const Drawn line = view.of(row.closing)[0];
            EXPECT_EQ(line.r, 0.5f);
            EXPECT_EQ(line.at[0].x, 0);
            EXPECT_EQ(line.at[1].x, 20);
            EXPECT_EQ(line.at[1].y, 20);
            EXPECT_EQ(line.size, 1);
        } else {
            EXPECT_TRUE(view.of("stipple").empty() && view.of("stipple3d").empty());
        }
    }

    view.mode = 0;
    view.drawn.clear();
    // With a single point the count falls to the starting vertex alone, 1 + 100 * 0, and one mark
    // serves as both ends. A path with no points draws nothing.
    PathRep* one = makePath(*mgr, "One", {WCoord(1, 1, 0, 0)});
    one->draw(&view);
    ASSERT_EQ(view.of("strip").size(), 1u);
    EXPECT_EQ(view.of("strip")[0].at.size(), 1u);
    EXPECT_EQ(view.of("square").size(), 1u);
    EXPECT_EQ(one->length, 0);
    view.drawn.clear();
    makePath(*mgr, "None", {})->draw(&view);
    EXPECT_TRUE(view.drawn.empty());
}

TEST_F(Paths, KmlLinesReadBack)
{
    // The ampersand is there for the escaping: it must come out as an entity in the style's id and
    // in the reference to it, or the two would not match.
    PathRep* route = makePath(*mgr, "A&B", {WCoord(1000, 2000, 10, 0), WCoord(-3000, 4000, 20, 0)});
    route->setNameRaw("A&B", 0);
    // This path is the one that must be absent from the converted file at the end.
    makePath(*mgr, "Hidden", {WCoord(1, 1, 1, 0)})->visible = 0;
    const std::string lines = route->toKml(100);
    EXPECT_NE(lines.find("    <Style id=\"A&amp;B_Style\"> \n      <LineStyle> \n        <color>7f00ffff</color> \n"
                         "        <width>1</width>  \n      </LineStyle> \n      <PolyStyle>  \n"
                         "        <color>7f00ff00</color>  \n      </PolyStyle>  \n    </Style> \n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("      <name>Absolute Extruded</name>  \n      <styleUrl>#A&amp;B_Style</styleUrl> \n"),
              std::string::npos);
    EXPECT_NE(lines.find("        <coordinates> \n         "), std::string::npos);
    EXPECT_NE(lines.find("        </coordinates> \n      </LineString> \n    </Placemark> \n"), std::string::npos);
    // A mode that has no lines gives an empty string, not null, as does an invisible path in the
    // next check.
    EXPECT_STREQ(route->toKml(3), "");
    EXPECT_STREQ(pathAt(*mgr, 1)->toKml(101), "") << "invisible outside a globe";

    const std::string kml = dir / "paths.kml";
    FILE* f = std::fopen(kml.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // writeKml() writes only the features, so the test supplies the document around them to make a
    // file that other programs can read.
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
               "<Document>\n",
               f);
    mgr->writeKml(f, 100);
    std::fputs("</Document>\n</kml>\n", f);
    // Closing flushes the file, which the programs started below read from disk.
    std::fclose(f);
    // xmllint and gpsbabel have to be installed and on the path; a missing program gives a nonzero
    // status and fails the test.
    EXPECT_EQ(std::system(("xmllint --noout " + kml).c_str()), 0);
    const std::string csv = dir / "paths.csv";
    // The -t option makes gpsbabel convert tracks, and the CSV then has one row for each point of
    // the line.
    ASSERT_EQ(std::system(("gpsbabel -t -i kml -f " + kml + " -o unicsv -F " + csv).c_str()), 0);
    std::istringstream in(orvtest::readFile(csv));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.substr(0, 30), "No,Latitude,Longitude,Altitude") << line;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(std::getline(in, line));
        double no = 0, lat = 0, lon = 0, alt = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf", &no, &lat, &lon, &alt), 4) << line;
        // A copy, since flatToGeo() converts in place and the route's own points must stay flat.
        // Afterwards x is the latitude and y the longitude.
        WCoord g = route->points.items[i]->position;
        g.flatToGeo();
        // 2e-6 degrees of latitude is about 0.2 m on the ground, room for the decimals lost in the
        // text files.
        EXPECT_NEAR(lat, g.x, 2e-6);
        EXPECT_NEAR(lon, g.y, 2e-6);
        EXPECT_NEAR(alt, g.z, 0.05);
    }
    EXPECT_FALSE(std::getline(in, line)) << "the hidden path has no line";
}

class PathMessages : public RtFixture {};

TEST_F(PathMessages, ReadFromSim)
{
    RtEvents sim(&gate);
    ASSERT_EQ(sim.create(upd, "sim", 40), 1);
    // The hooks must be in place before newPaths() asks the factory for a manager.
    MapHooks hooks;
    std::unique_ptr<PathMgr> mgr(newPaths());
    mgr->setContext(nullptr, nullptr, &sim);
    PathRep* route = makePath(*mgr, "Route", {WCoord(1, 2, 3, 0), WCoord(4, 5, 6, 0)});
    // The ring is attached but the manager is not started, so the notice must leave no record that
    // the later reads would trip over.
    route->notify(6);
    EXPECT_EQ(sim.pop(), nullptr) << "nothing while stopped";
    mgr->start();
    PathPoint* second = route->points.items[1];
    second->speed = 2.5f;
    second->arrivalTime = 40;
    second->speedMode = 2;
    second->reachDistance = 7.125f;
    second->notifyUpdate(6);
    // A point's update is sent under its path's name, with the point's own id and position. The
    // text holds speed, arrival time, speed mode and reach distance, separated by tabs.
    FeatureMessage m = nextMessage(sim, "_UpdateFea");
    EXPECT_EQ(m.id, 2);
    EXPECT_EQ(m.featureKind, FT_Path);
    EXPECT_EQ(m.subKind, 0);
    EXPECT_EQ(m.managerKind, FT_Path);
    EXPECT_EQ(m.code, 6);
    EXPECT_STREQ(m.name, "Route");
    EXPECT_STREQ(m.text, "2.500\t40\t2\t7.125");
    EXPECT_EQ(m.x, 4.0f);
    EXPECT_EQ(m.z, 6.0f);
    route->lineWidth = 2;
    route->color = 255;
    // For the path itself the sub-kind is -1, the position stays 0, and the text holds visibility,
    // line width and colour.
    route->notify(12);
    m = nextMessage(sim, "_UpdateFea");
    EXPECT_EQ(m.id, route->id);
    EXPECT_EQ(m.subKind, -1);
    EXPECT_STREQ(m.text, "1\t2\t255");
    EXPECT_EQ(m.x, 0.0f);

    // The notice must still carry the id the point had before it left the path.
    route->removePoint(second);
    m = nextMessage(sim, "_RemoveFea");
    EXPECT_EQ(m.code, 9);
    EXPECT_EQ(m.id, 2);
    EXPECT_EQ(m.featureKind, FT_Path);
    EXPECT_EQ(route->points.count, 1);
    // A point of another path: the notice, no change, and the numbering again.
    PathRep* other = makePath(*mgr, "Other", {WCoord(0, 0, 0, 0)});
    // The odd id makes the renumbering visible: it returns to 1 although nothing was removed.
    // Records are read in order, so this also shows that adding the other path posted nothing in
    // between.
    route->points.items[0]->setId(9);
    route->removePoint(other->points.items[0]);
    m = nextMessage(sim, "_RemoveFea");
    EXPECT_EQ(m.id, 1);
    EXPECT_EQ(route->points.count, 1);
    EXPECT_EQ(other->points.count, 1);
    EXPECT_EQ(route->points.items[0]->id, 1);

    // With an id of 0 in the message, the name is what tells the receiver which path has gone.
    mgr->removeByName("Route");
    m = nextMessage(sim, "_DeleteFea");
    EXPECT_EQ(m.code, 3);
    EXPECT_EQ(m.id, 0) << "a path's deletion carries 0";
    EXPECT_STREQ(m.name, "Route");
    mgr->stop();
}

TEST_F(Paths, GuiUpdates)
{
    onTerrain();
    terrain.ground = 42;
    PathRep* route = makePath(*mgr, "Route", {WCoord(0, 0, 0, 0), WCoord(10, 0, 0, 0), WCoord(20, 0, 0, 0)});
    // One message is reused throughout, so any field not set again keeps its value from the step
    // before.
    FeatureMessage m;
    m.code = 12;
    m.setName("Route");
    // The same field order as the path's outgoing message: visible, line width, colour.
    m.setText("0\t4\t99");
    route->onGuiMessage(m);
    EXPECT_EQ(route->visible, 0);
    EXPECT_EQ(route->lineWidth, 4);
    EXPECT_EQ(route->color, 99);
    EXPECT_EQ(route->points.count, 3) << "code 12 changes nothing else";

    m.code = 6;
    m.id = 2;
    m.x = 10;
    m.y = 30;
    m.z = 5;
    m.setText("3.5\t20\t1\t8");
    // With this set, the height in the message is ignored: z = 5 arrives and the terrain's 42 is
    // stored.
    route->followTerrain = 1;
    route->onGuiMessage(m);
    const PathPoint* p = route->points.items[1];
    EXPECT_EQ(p->position.y, 30);
    EXPECT_EQ(p->position.z, 42) << "on the terrain";
    EXPECT_EQ(p->speed, 3.5f);
    EXPECT_EQ(p->arrivalTime, 20);
    EXPECT_EQ(p->speedMode, 1);
    EXPECT_EQ(p->reachDistance, 8.0f);
    // The moved point lies between two equal legs, each the root of 100 + 900 + 1764, about 52.57,
    // so the path is about 105.15 long. The message alone brought the length up to date.
    EXPECT_FLOAT_EQ(route->length, static_cast<float>(2 * std::sqrt(100.0 + 900 + 42 * 42)));

    m.id = 17;  // unknown: appended with that id
    route->onGuiMessage(m);
    ASSERT_EQ(route->points.count, 4);
    EXPECT_EQ(route->points.items[3]->id, 17);
    EXPECT_EQ(route->curve->count(), 4);

    // Id 1 and code 9 would both fit this path, so only the name keeps its point from being
    // removed.
    m.setName("Other");
    m.id = 1;
    m.code = 9;
    route->onGuiMessage(m);
    EXPECT_EQ(route->points.count, 4) << "another path's message";
    m.setName("Route");
    PathPoint* first = route->points.items[0];
    // A removed point must not stay the current one. The point object itself is not deleted at
    // once, so reading it after the removal is valid.
    route->currentPoint = first;
    route->onGuiMessage(m);
    ASSERT_EQ(route->points.count, 3);
    EXPECT_EQ(route->currentPoint, nullptr);
    EXPECT_EQ(first->listed, 0);
    EXPECT_EQ(first->path, route) << "still the path's to delete";
    m.id = 99;
    route->onGuiMessage(m);
    EXPECT_EQ(route->points.count, 3) << "removing what the path lacks";
}

TEST_F(Paths, ClonesAndOperationsByName)
{
    PathRep* route = makePath(*mgr, "Route", {WCoord(0.5, 0.5, 0, 0), WCoord(10, 0, 0, 0), WCoord(20, 0, 0, 0)});
    route->points.items[1]->fixed = 1;
    route->endMode = 2;
    // The clone is not added to the manager, so the test owns it and deletes it.
    std::unique_ptr<VFeature> copy(route->cloneAt(5, -3));
    auto* c = static_cast<PathRep*>(copy.get());
    ASSERT_EQ(c->points.count, 3);
    // Offsets of 5 and -3 move 0.5 to 5.5 and to -2.5. A point marked fixed keeps its place.
    EXPECT_EQ(c->points.items[0]->position.x, 5.5);
    EXPECT_EQ(c->points.items[0]->position.y, -2.5);
    EXPECT_EQ(c->points.items[1]->position.x, 10) << "fixed";
    EXPECT_EQ(c->points.items[1]->position.y, 0);
    EXPECT_EQ(c->points.items[2]->position.x, 25);
    // The clone has points of its own that refer back to it, not to the source path.
    EXPECT_EQ(c->points.items[2]->path, c);
    EXPECT_NE(c->points.items[2], route->points.items[2]);
    EXPECT_EQ(c->endMode, 2);
    EXPECT_EQ(c->curve->count(), 3);
    EXPECT_EQ(route->points.items[0]->position.x, 0.5) << "the source stays";
    std::unique_ptr<VFeature> pointCopy(route->points.items[0]->cloneAt(50, 50));
    EXPECT_EQ(static_cast<PathPoint*>(pointCopy.get())->position.x, 0.5) << "a point's clone ignores offsets";
    EXPECT_EQ(route->points.items[0]->canClone(0, 0), 0);

    const WCoord at(7, 8, 9, 0);
    // Index -1 appends. The last four arguments are speed, arrival time, speed mode and reach
    // distance.
    ASSERT_EQ(setPathPoint(mgr.get(), "Route", -1, &at, 1, 2, 1, 3), 1);
    ASSERT_EQ(route->points.count, 4);
    EXPECT_EQ(route->points.items[3]->position.y, 8);
    EXPECT_EQ(route->points.items[3]->arrivalTime, 2);
    const WCoord geo(1, 2, 3, 2);
    // Index 0 overwrites an existing point, and its coordinate type changes from 0 to 2 with it.
    ASSERT_EQ(setPathPoint(mgr.get(), "Route", 0, &geo, 4, 5, 2, 6), 1);
    EXPECT_EQ(route->points.items[0]->position.ctype, 2) << "the whole position";
    // An unknown name creates the path. The index 3 does not matter there: the point becomes the
    // first, and its numbers are stored unconverted with type 0.
    ASSERT_EQ(setPathPoint(mgr.get(), "New", 3, &geo, 4, 5, 2, 6), 1);
    PathRep* made = mgr->findPath("New");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->points.count, 1);
    EXPECT_EQ(made->points.items[0]->position.ctype, 0) << "x, y and z as flat";
    EXPECT_EQ(made->points.items[0]->speed, 4.0f);

    // A negative value means keep: speed 4, mode 2 and distance 6 survive, and only the arrival
    // time changes, to 11.
    ASSERT_EQ(updatePathPoint(mgr.get(), "Route", 0, &at, -1.0f, 11, -1, -1.0f), 1);
    EXPECT_EQ(route->points.items[0]->speed, 4.0f);
    EXPECT_EQ(route->points.items[0]->speedMode, 2);
    EXPECT_EQ(route->points.items[0]->arrivalTime, 11);
    EXPECT_EQ(route->points.items[0]->reachDistance, 6.0f);
    // Unlike setPathPoint(), an update creates neither a point nor a path, and answers 0.
    EXPECT_EQ(updatePathPoint(mgr.get(), "Route", 9, &at, 1, 1, 1, 1), 0);
    EXPECT_EQ(updatePathPoint(mgr.get(), "Nobody", 0, &at, 1, 1, 1, 1), 0);

    EXPECT_EQ(setPathStyle(mgr.get(), "Route", 3, 4), 1);
    EXPECT_EQ(route->color, 4);
    EXPECT_EQ(setPathVisible(mgr.get(), "Route", 0), 1);
    EXPECT_EQ(route->visible, 0);
    EXPECT_EQ(refreshPath(mgr.get(), "Route"), 1);

    // The path has four points, so 4 is the first index past the end.
    EXPECT_EQ(removePathPoint(mgr.get(), "Route", 4), 0) << "no such point: the path stays";
    EXPECT_EQ(mgr->findPath("Route"), route);
    EXPECT_EQ(route->points.count, 4);
    EXPECT_EQ(removePathPoint(mgr.get(), "Route", 1), 1);
    EXPECT_EQ(route->points.count, 3);
    EXPECT_EQ(removePathPointObject(mgr.get(), "Route", route->points.items[0]), 1);
    EXPECT_EQ(route->points.count, 2);
    // Index -1 means append when setting a point, but here it removes the whole path; route must
    // not be used after this line.
    EXPECT_EQ(removePathPoint(mgr.get(), "Route", -1), 1);
    EXPECT_EQ(mgr->findPath("Route"), nullptr);
    // Route has just been removed and Nobody never existed; both must be refused in the same way,
    // with no path created by the call.
    for (const char* missing : {"Route", "Nobody"}) {
        EXPECT_EQ(setPathStyle(mgr.get(), missing, 1, 1), 0);
        EXPECT_EQ(setPathVisible(mgr.get(), missing, 1), 0);
        EXPECT_EQ(removePathPoint(mgr.get(), missing, 0), 0);
        EXPECT_EQ(removePathPointObject(mgr.get(), missing, nullptr), 0);
        EXPECT_EQ(refreshPath(mgr.get(), missing), 0);
    }

    // The manager takes a path point out of the selected path only.
    made->addPoint(WCoord(1, 1, 0, 0));
    mgr->remove(made->points.items[0]);
    EXPECT_EQ(made->points.count, 2) << "no path selected";
    // The same call as before now works, because the manager looks for the point in the selected
    // path.
    made->setSelected(1);
    mgr->remove(made->points.items[0]);
    EXPECT_EQ(made->points.count, 1);

    // A refusal returns the text to show and success returns null. The name New is taken by the
    // path made above.
    EXPECT_STREQ(mgr->beginCreate("", 0), "Name the Path!");
    EXPECT_STREQ(mgr->beginCreate("New", 0), "Already exist with this name!");
    EXPECT_EQ(mgr->beginCreate("Fresh", 3), nullptr);
    PathRep* fresh = mgr->findPath("Fresh");
    ASSERT_NE(fresh, nullptr);
    // Starting a new path moves the selection to it, away from the path selected a few lines
    // earlier, and both the path and the manager are marked as creating.
    EXPECT_EQ(fresh->selected, 1);
    EXPECT_EQ(made->selected, 0);
    EXPECT_EQ(fresh->creating, 1);
    EXPECT_EQ(mgr->creating, 1);
    EXPECT_EQ(fresh->createMode, 3);
}
