/*
 * Tests how a ShapeRep travels: through its file record, the tab-separated texts exchanged with
 * the GUI, mouse events and KML. File tests feed hand-written records to load or send a written
 * shape through load and write again. GUI tests catch what sendUpdate pushes to the manager's
 * event ring and pass messages to updateFromGui. Most of them build a local Shape, which ties a
 * shape to a zone and a manager, because several results depend on the zone's name, mouse flag or
 * transparency.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FeatureTestSupport.h"
#include "dbmodel/SimOutLog.h"
#include "features/ShapeRep.h"
#include "features/ZoneRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

using ftest::TextStream;
using ftest::written;

// The ring comes first because the manager is given its address, then the zone and the shape,
// which point back to the manager.
struct Shape {
    Shape() : zone("Zone", &mgr), shape(&zone, 0, 0, 0, &mgr) {}
    ftest::RecordingRing ring;
    ftest::TestMgr mgr{FT_SZone, "Special_Zones", nullptr, &ring};
    ZoneRep zone;
    ShapeRep shape;
};

// One stored point: the coordinates stand on the first line, and the two lines after it belong to
// the same point.
const char* const kCentre = "1.500000\t-2.250000\t3.000000\n0\t24\t78\n0.000000\n";
// A stored point followed by the rotation mode; the closing 2 is what the test expects in rotMode.
const char* const kRotCentre = "4.000000\t5.000000\t0.000000\n0\t24\t78\n0.000000\n2\n";
// The common part of a record before level 269, at version 500.
const char* const kOldCommon = "Gate\n7\t3\t0\t255\n1\n0\n";

// Builds each record from parts, loads it at the case's level and checks the fields that the type
// uses. Level 192 records lack the rotation centre, and rotMode is then expected to be 1.
TEST(ShapeRecord, ReadsEveryTypeAtBothLevels)
{
    struct Case {
        const char* name;
        int level;
        std::string body;  // after the centre (and the rotation centre from 193)
        int type;
        float size;  // radius or width, or the second end's x
    } cases[] = {
        {"circle", 192, "1\t25.500000\n", Circle, 25.5f},
        {"rectangle", 193, "0\t40.000000\t12.000000\n", Rectangle, 40},
        {"polygon", 193,
         "0\t2\t5\n1.000000\t2.000000\t0.000000\n0\t24\t78\n0.000000\n3.000000\t4.000000\t0.000000\n0\t24\t78\n0."
         "000000\n",
         Polygon, 0},
        {"segment", 192, std::string(kCentre) + "9.000000\t8.000000\t0.000000\n0\t24\t78\n0.000000\n", Segment, 9},
        {"no type", 192, "", NoShapeType, 0},
    };
    for (const Case& c : cases) {
        // The third field, 90, is the top.
        std::string text = std::to_string(c.type) + "\t10.000000\t90.000000\t0.250000\n" + kCentre;
        if (c.level > 192)
            text += kRotCentre;
        // The word "next" stands directly behind the record, to show where load stopped reading.
        text += c.body + kOldCommon + "next";
        Shape s;
        TextStream in(text);
        ASSERT_EQ(s.shape.load(in.file, c.level, 500), 1) << c.name;
        EXPECT_EQ(s.shape.type, c.type) << c.name;
        EXPECT_EQ(s.shape.featureKind, FT_Shape) << c.name << ": the kind is a shape's whatever the record says";
        EXPECT_FLOAT_EQ(s.shape.top, 90) << c.name;
        EXPECT_DOUBLE_EQ(s.shape.center.y, -2.25) << c.name;
        EXPECT_EQ(s.shape.rotMode, c.level > 192 ? 2 : 1) << c.name;
        EXPECT_STREQ(s.shape.name, "Gate") << c.name;
        // A rectangle's width is read back through radius, so one check serves both types.
        if (c.type == Circle || c.type == Rectangle) {
            EXPECT_FLOAT_EQ(s.shape.radius, c.size) << c.name;
        }
        if (c.type == Segment) {
            EXPECT_DOUBLE_EQ(s.shape.to->x, c.size) << c.name;
        }
        if (c.type == Polygon) {
            // The body's "2 5" is two points held and room for five.
            EXPECT_EQ(s.shape.numPoints, 2) << c.name;
            EXPECT_EQ(s.shape.maxPoints, 5) << c.name;
            EXPECT_DOUBLE_EQ(s.shape.points[1].y, 4) << c.name;
        }
        // Seven characters and the terminator fill the buffer. A load that read too little or too
        // much would leave something other than "next" here.
        char rest[8] = {};
        EXPECT_EQ(std::fscanf(in.file, "%7s", rest), 1);
        EXPECT_STREQ(rest, "next") << c.name << ": the record ends where it should";
    }
}

// load must answer 0 for negative counts and for counts that are too large, whether it is the
// number of points or the room that is wrong.
TEST(ShapeRecord, RefusesDamagedPolygonCounts)
{
    for (const char* counts : {"0\t-1\t5\n", "0\t2\t-5\n", "0\t200000\t5\n", "0\t1\t100001\n", "0\t3\t3\n"}) {
        // The text holds a single point. That is what breaks the "3 3" case, whose counts are
        // plausible: the second point would have to be read from the name "Gate".
        const std::string text =
            std::string("2\t0.0\t0.0\t0.0\n") + kCentre + counts + "1.0\t2.0\t0.0\n0\t24\t78\n0.0\n" + kOldCommon;
        Shape s;
        TextStream in(text);
        EXPECT_EQ(s.shape.load(in.file, 192, 500), 0) << counts;
    }
}

// Compares the text of a second write with the first, so a field that write puts out but load
// drops or misplaces is caught without being named here.
TEST(ShapeRecord, WrittenRecordsReadBackEqual)
{
    for (int type : {Circle, Rectangle, Polygon, Segment, NoShapeType}) {
        Shape a;
        a.shape.setName("S1");
        a.shape.type = type;
        a.shape.center = WCoord(10.5, 20.25, 3, 0);
        a.shape.top = 100;
        a.shape.bottom = 5;
        a.shape.volume = 1;
        a.shape.radius = 12.5f;
        a.shape.height = 7;
        if (type == Polygon) {
            a.shape.initPoints();
            a.shape.addPoint(WCoord(1, 2, 0, 0));
            a.shape.addPoint(WCoord(5, 2, 0, 0));
            a.shape.addPoint(WCoord(3, 9, 0, 0));
        } else if (type == Segment) {
            // The ends are handed over to the shape; the test does not delete them.
            a.shape.from = new WCoord(1, 2, 3, 0);
            a.shape.to = new WCoord(4, 5, 6, 0);
        }
        const std::string first = written([&](FILE* f) { a.shape.write(f); });
        Shape b;
        TextStream in(first);
        // write produces the current layout, so it is read back with the current kind and version
        // and not with the old levels used above.
        ASSERT_EQ(b.shape.load(in.file, kFeatureFileKind, kFeatureFileVersion), 1) << type;
        EXPECT_EQ(written([&](FILE* f) { b.shape.write(f); }), first) << type;
        EXPECT_EQ(b.shape.type, type);
        EXPECT_STREQ(b.shape.name, "S1");
    }
}

// Sends one update per case and compares the text that reaches the ring. Heights come first for
// circles and rectangles, the two ends for segments, and for a moved polygon the point's index and
// position.
TEST(ShapeRecord, GuiTextsOut)
{
    struct Case {
        const char* name;
        int type, code;
        // -99 stands for the whole polygon, and the text then gives the centroid: (1+5+3)/3 =
        // 3.000 and (2+2+9)/3 = 4.333.
        int curPoint;
        const char* text;
    } cases[] = {
        {"circle", Circle, 6, 0, "100.000\t5.000\t12.500\tS1"},
        {"rectangle", Rectangle, 6, 0, "100.000\t5.000\t0.500\t12.500\t7.000\tS1"},
        {"segment", Segment, 6, 0, "1.000\t2.000\t3.000\t4.000\t5.000\t6.000\tS1"},
        {"polygon moved whole", Polygon, 6, -99, "-99\t3.000\t4.333\t0.000"},
        {"polygon point", Polygon, 6, 1, "1\t5.000\t2.000\t0.000"},
        {"polygon created", Polygon, 8, 0, "10\t100.000000\t5.000000\tS1"},
    };
    for (const Case& c : cases) {
        Shape s;
        s.mgr.running = 1;
        s.shape.setName("S1");
        s.shape.type = c.type;
        s.shape.top = 100;
        s.shape.bottom = 5;
        s.shape.angle = 0.5f;
        // Also supplies the rectangle's width, the 12.500 in its expected text.
        s.shape.radius = 12.5f;
        s.shape.height = 7;
        s.shape.from = new WCoord(1, 2, 3, 0);
        s.shape.to = new WCoord(4, 5, 6, 0);
        if (c.type == Polygon) {
            s.shape.initPoints();
            for (auto [x, y] : {std::pair{1, 2}, {5, 2}, {3, 9}})
                s.shape.addPoint(WCoord(x, y, 0, 0));
            // Differs from curPoint on purpose of the check: with curPoint 1 the text must give
            // 5,2 and not 3,9, the selected point.
            s.shape.selPoint = 2;
            s.shape.curPoint = c.curPoint;
        }
        FeatureMessage sent;
        class Keep : public EventRing {
        public:
            // Decodes during the call, so the test does not rely on the payload buffer once push
            // has returned.
            int push(const char*, const char*, const void* payload, std::size_t, int, int) override
            {
                *out = FeatureMessage::decode(payload);
                return 1;
            }
            FeatureMessage* out = nullptr;
        } keep;
        // push writes through out, so it must be set before sendUpdate.
        keep.out = &sent;
        s.mgr.events = &keep;
        s.shape.sendUpdate(c.code);
        EXPECT_STREQ(sent.text, c.text) << c.name;
        // The message is addressed by the zone's kind and name. The shape's type goes into
        // subKind, and its own name appears only in some of the texts.
        EXPECT_EQ(sent.featureKind, FT_SZone) << c.name;
        EXPECT_EQ(sent.subKind, c.type) << c.name;
        EXPECT_STREQ(sent.name, "Zone") << c.name;
    }
}

// The messages build on each other: the polygon made first is the one later filled, moved and cut
// down, so reordering the steps changes the expected numbers.
TEST(ShapeRecord, GuiTextsIn)
{
    FILE* logFile = std::tmpfile();
    setSimOutLog(logFile);
    Shape s;
    s.shape.type = Polygon;
    FeatureMessage m;
    m.code = FeatureMessage::Created;
    // Room for four points, then the heights 30 and 10, for which volume 1 is expected.
    m.setText("4\t30.0\t10.0\tname");
    s.shape.updateFromGui(m);
    EXPECT_EQ(s.shape.maxPoints, 4);
    EXPECT_EQ(s.shape.numPoints, 0);
    EXPECT_EQ(s.shape.volume, 1);

    m.code = FeatureMessage::PointSet;
    // Index 2 in an empty polygon with room for four: the count rises to 3, and the points skipped
    // on the way are set to zero.
    m.setText("2\t7.0\t8.0\t9.0");
    s.shape.updateFromGui(m);
    EXPECT_EQ(s.shape.numPoints, 3) << "raised to the index";
    EXPECT_EQ(s.shape.points[0].x, 0) << "the room between is zeroed";
    EXPECT_EQ(s.shape.points[2].y, 8);
    EXPECT_EQ(s.shape.curPoint, 2);

    m.code = FeatureMessage::Changed;
    m.setText("1\t1.0\t1.0\t0.0");
    s.shape.updateFromGui(m);
    EXPECT_EQ(s.shape.points[1].x, 1);
    m.setText("-99\t10.0\t10.0\t0.0");
    // Taken before the update, as the expected shift is measured from it: the points 0,0, 1,1 and
    // 7,8 have their centroid at x 2.667, so each x moves by 7.333.
    const WCoord before = s.shape.centroid();
    s.shape.updateFromGui(m);
    EXPECT_NEAR(s.shape.centroid().x, 10, 1e-9) << "-99 moves the whole shape";
    EXPECT_NEAR(s.shape.points[2].x - 7, 10 - before.x, 1e-9);
    // The room is 4, so index 9 is out of range and the message has no effect.
    m.setText("9\t1.0\t1.0\t0.0");
    s.shape.updateFromGui(m);
    EXPECT_EQ(s.shape.numPoints, 3) << "outside the room changes nothing";

    m.code = FeatureMessage::PolygonPointRemoved;
    m.setText("0");
    s.shape.updateFromGui(m);
    EXPECT_EQ(s.shape.numPoints, 2);

    // Neither a negative room nor one of 100001 may replace the room of 4 set at the start.
    for (const char* bad : {"-3\t1.0\t1.0\tn", "100001\t1.0\t1.0\tn"}) {
        m.code = FeatureMessage::Created;
        m.setText(bad);
        s.shape.updateFromGui(m);
        EXPECT_EQ(s.shape.maxPoints, 4) << bad << " is dropped";
    }
    // The log is detached before the file is closed, so later messages do not go to a closed
    // stream.
    setSimOutLog(nullptr);
    // A stream that was written to must be repositioned before it is read.
    std::rewind(logFile);
    std::string logged(4096, '\0');
    logged.resize(std::fread(logged.data(), 1, logged.size(), logFile));
    std::fclose(logFile);
    EXPECT_NE(logged.find("2: 2\t7.0\t8.0\t9.0 (Fea)\n"), std::string::npos) << logged;

    Shape circle;
    circle.shape.type = Circle;
    m.code = FeatureMessage::Changed;
    // The centre is taken from the message's own x, while the text carries the heights, the radius
    // and the name. Both heights are 20 here, and volume 0 is expected.
    m.x = 5;
    m.setText("20.0\t20.0\t8.5\tRound");
    circle.shape.updateFromGui(m);
    EXPECT_EQ(circle.shape.volume, 0);
    EXPECT_FLOAT_EQ(circle.shape.radius, 8.5f);
    EXPECT_EQ(circle.shape.center.x, 5);
    EXPECT_STREQ(circle.shape.name, "Round");
}

// A scenario that keeps the events it receives.
class Catcher : public Ov_Scenario {
public:
    Catcher() : Ov_Scenario(1) {}
    void receiveEvent(Ov_Event* event, int target) override
    {
        // Writes the event as name, target and value kind, and adds "shape" if the value points at
        // the expected object, so one string comparison covers all four.
        seen.push_back(std::string(event->name) + " " + std::to_string(target) + " " +
                       std::to_string(event->value.kind) + (event->value.pointer == expected ? " shape" : ""));
    }
    std::vector<std::string> seen;
    void* expected = nullptr;
};

class Controller : public ControllerLink {
public:
    void postMessage(const char*, const char*) override {}
    void postSim(const char*, const void*, int) override {}
};

// The flag that lets events through is on the zone, not on the shape. The same press is sent
// before and after setting it, and only the second may reach the scenario.
TEST(ShapeRecord, MouseEventsReachTheScenarioOnlyWhenAsked)
{
    Catcher scenario;
    Controller controller;
    // Events find the catcher through the controller's current scenario.
    controller.currentScenario = &scenario;
    runContext().controller = &controller;
    Shape s;
    s.shape.setName("Pad");
    scenario.expected = &s.shape;
    s.shape.mouseDown(Coord2D{3, 4});
    EXPECT_TRUE(scenario.seen.empty());
    s.zone.mouseEvents = 1;
    s.shape.mouseDown(Coord2D{3, 4});
    s.shape.mouseMove(Coord2D{5, 4});
    s.shape.mouseUp();
    // The run context outlives this test, so its pointer to the local controller is cleared before
    // the checks.
    runContext().controller = nullptr;
    EXPECT_EQ(scenario.seen,
              (std::vector<std::string>{"Pad:Down 7 1002 shape", "Pad:Move 7 1002 shape", "Pad:Up 7 1002 shape"}));
    // Holds the x of the last move, not the 2 it moved since the press at 3.
    EXPECT_EQ(s.shape.grabDX, 5);
}

// Takes one shape through the types in turn; the colour, heights and zone set at the start carry
// over to the later parts.
TEST(ShapeRecord, Kml)
{
    Shape s;
    s.shape.setName("K");
    s.shape.id = 4;
    // Red is the low byte. KML orders colours as alpha, blue, green, red, so an opaque red reads
    // ff0000ff.
    s.shape.color = 0x0000FF;
    s.shape.top = 120;
    // Leaves 60 % of 255, which is 153 or hex 99, as the alpha of the second colour.
    s.zone.transparency = 40;
    s.shape.type = Circle;
    s.shape.radius = 1000;
    const std::string circle = s.shape.toKml(100);
    EXPECT_NE(circle.find("<Placemark id=\"ci_4\">"), std::string::npos);
    EXPECT_NE(circle.find("<color>ff0000ff</color>"), std::string::npos);
    EXPECT_NE(circle.find("<color>990000ff</color>"), std::string::npos) << "alpha 60 % of 255";
    // Counts vertices by their height, as each ends its line with the top of 120.
    std::size_t vertices = 0;
    for (std::size_t at = circle.find(",120.000000\n"); at != std::string::npos;
         at = circle.find(",120.000000\n", at + 1))
        ++vertices;
    EXPECT_EQ(vertices, 21u);
    EXPECT_EQ(s.shape.toKml(5), std::string()) << "other modes write nothing";

    // Above the range: clamped to 100 it gives alpha 00, and the colour itself stays in the text.
    s.zone.transparency = 150;
    s.shape.type = Rectangle;
    s.shape.width = 100;
    s.shape.height = 50;
    const std::string rect = s.shape.toKml(101);
    EXPECT_NE(rect.find("<Placemark id=\"rc_4\">"), std::string::npos);
    EXPECT_NE(rect.find("<color>000000ff</color>"), std::string::npos) << "transparency clamped to 100";

    s.shape.type = Polygon;
    s.shape.initPoints();
    EXPECT_EQ(s.shape.toKml(100), std::string()) << "no points, no placemark";
    s.shape.addPoint(WCoord(0, 0, 0, 0));
    s.shape.addPoint(WCoord(100, 0, 0, 0));
    s.shape.addPoint(WCoord(0, 100, 0, 0));
    const std::string poly = s.shape.toKml(100);
    EXPECT_NE(poly.find("<Placemark id=\"pl_4\">"), std::string::npos);
    const std::string first = "      0.000000,0.000000,120.000000\n";
    // The first and the last occurrence differ only if the starting point is written at least
    // twice.
    EXPECT_NE(poly.find(first), poly.rfind(first)) << "the ring closes on its first point";

    s.shape.type = Segment;
    EXPECT_EQ(s.shape.toKml(100), std::string());
}

}  // namespace
